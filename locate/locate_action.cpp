#include "locate/locate_action.h"

#include <filesystem>
#include <string>
#include <vector>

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

// Locates over the list; returns how many documents could not be read. Such a document
// gets a line naming the reason at its place, and locating goes on.
int locate_documents(WindowState& window, const DocumentList& list, const std::string& field) {
    const std::vector<std::string> keywords = split_pieces(field);
    std::error_code ec;
    const std::filesystem::path cwd = std::filesystem::current_path(ec);

    DocumentReader reader;
    std::vector<int> hits;
    int unreadable = 0;
    for (const auto& walk_path : list) {
        const std::filesystem::path display = display_path(walk_path, cwd);
        auto read = document_hits(reader, display, keywords, hits);
        if (!read) {
            ++unreadable;
            window.append_pane(path_to_utf8(display) + "（无法读取：" +
                               std::string(docx::reason_text(read.reason())) + "）\n");
        } else if (!hits.empty()) {
            window.append_pane(report_line(path_to_utf8(display), hits, field));
        }
    }
    return unreadable;
}

}  // namespace

void position(WindowState& window) {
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
        int unreadable = locate_documents(window, list, field);
        std::string done = kDone;
        if (unreadable > 0)
            done += "\n其中" + std::to_string(unreadable) + "个文档无法读取，详见结果列表";
        window.notice(done);
    }
    window.set_pane_writable(false);
}

}  // namespace kestrane
