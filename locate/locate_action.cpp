#include "locate/locate_action.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/core_count.h"
#include "common/in_order_work.h"
#include "common/native_text.h"
#include "common/pieces.h"
#include "discovery/file_lists.h"
#include "locate/document_hits.h"
#include "locate/hit_list.h"

namespace kestrane {

namespace {

constexpr const char* kNoDirectory = "请您先选择您要搜索定位的文件目录路径^_^";
constexpr const char* kNoFilter =
    "请确实是否进行筛选，若要筛选请输入筛选文件的关键字\n以及需要文档内搜索定位的关键字^_^";
constexpr const char* kDone = "批量Word文档内关键字搜索定位已完成^_^";

// What one document gives the pane: its report line (empty without a hit), or the line
// that says why it could not be read.
struct Outcome {
    std::string line;
    bool unreadable = false;
};

// What each worker keeps from one document to the next.
struct Reader {
    DocumentReader document;
    std::vector<int> hits;
};

// Locates over the list, the documents read by `workers` readers at once and their lines
// written in list order; returns how many documents could not be read. Such a document
// gets a line naming the reason at its place, and locating goes on.
int locate_documents(WindowState& window, const DocumentList& list, const std::string& field, int workers) {
    const std::vector<std::string> keywords = split_pieces(field);
    std::error_code ec;
    const std::filesystem::path cwd = std::filesystem::current_path(ec);

    const std::size_t count = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(workers, 1)), 1,
                                                      std::max<std::size_t>(list.size(), 1));
    std::vector<std::unique_ptr<Reader>> readers;
    for (std::size_t k = 0; k < count; ++k) readers.push_back(std::make_unique<Reader>());

    auto work = [&](std::size_t worker, std::size_t item) {
        Reader& reader = *readers[worker];
        const std::filesystem::path display = display_path(list[item], cwd);
        auto read = document_hits(reader.document, display, keywords, reader.hits);
        if (!read)
            return Outcome{path_to_utf8(display) + "（无法读取：" + std::string(docx::reason_text(read.reason())) + "）\n",
                           true};
        if (reader.hits.empty()) return Outcome{};
        return Outcome{report_line(path_to_utf8(display), reader.hits, field)};
    };
    int unreadable = 0;
    work_in_order(list.size(), count, work, [&](std::size_t, Outcome outcome) {
        if (outcome.unreadable) ++unreadable;
        if (!outcome.line.empty()) window.append_pane(outcome.line);
    });
    return unreadable;
}

}  // namespace

void position(WindowState& window) { position_with_workers(window, core_count()); }

void position_with_workers(WindowState& window, int workers) {
    window.set_pane_writable(true);
    const std::string field = window.field(Field::locate);
    const std::string keyword = window.field(Field::file_keyword);
    const int choice = window.filter_choice();

    if (window.field(Field::directory).empty()) {
        window.notice(kNoDirectory);
    } else if ((keyword.empty() && (choice == 0 || choice == 1)) || field.empty()) {
        window.notice(kNoFilter);
    } else if ((!keyword.empty() && choice == 1) || (keyword.empty() && choice == 2)) {
        window.clear_pane();
        DocumentList list = choice == 1 ? file_search(window) : file_total(window);
        int unreadable = locate_documents(window, list, field, workers);
        std::string done = kDone;
        if (unreadable > 0)
            done += "\n其中" + std::to_string(unreadable) + "个文档无法读取，详见结果列表";
        window.notice(done);
    }
    window.set_pane_writable(false);
}

}  // namespace kestrane
