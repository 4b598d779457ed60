#include "discovery/scan_action.h"

#include <algorithm>
#include <filesystem>

#include "common/native_text.h"
#include "discovery/file_lists.h"
#include "discovery/path_forms.h"

namespace kestrane {

namespace {

// The pane line of one document: its display path as UTF-8, then a line feed. The display
// form is made as text, without a path object between, since the scan does this for every
// document; names all in ASCII are already valid UTF-8 and are taken as they stand.
std::string pane_line(const std::filesystem::path::string_type& walk_path, const std::filesystem::path& cwd) {
    auto shown = display_text<NativeForm>(walk_path, cwd.native());
#ifdef _WIN32
    std::string line = path_to_utf8(std::filesystem::path(std::move(shown)));
#else
    bool ascii = std::all_of(shown.begin(), shown.end(), [](char c) { return (c & 0x80) == 0; });
    std::string line = ascii ? std::move(shown) : valid_utf8(shown);
#endif
    line += '\n';
    return line;
}

}  // namespace

void search(WindowState& window) {
    window.set_pane_writable(true);
    window.clear_pane();
    std::string keyword = window.field(Field::file_keyword);
    int choice = window.filter_choice();

    if (window.field(Field::directory).empty()) {
        window.notice("请您先选择您要替换文件的目录路径^_^");
    } else if (keyword.empty() && (choice == 0 || choice == 1)) {
        window.notice("请确实是否进行筛选，若要筛选请输入筛选文件的关键字^_^");
    } else if ((!keyword.empty() && choice == 1) || (keyword.empty() && choice == 2)) {
        DocumentList list = choice == 1 ? file_search(window) : file_total(window);
        int count = choice == 1 ? total : totals;
        window.append_pane("word文件一共有" + std::to_string(count) + "个,请点击【内容替换】按钮开始替换^_^\n\n");
        std::error_code ec;
        std::filesystem::path cwd = std::filesystem::current_path(ec);
        for (std::size_t i = 0; i < list.size(); ++i) {
            window.append_pane(pane_line(list.text(i), cwd));
            window.underline_whole_pane();
        }
    }
    window.set_pane_writable(false);
}

}  // namespace kestrane
