#include "discovery/scan_action.h"

#include <filesystem>

#include "common/native_text.h"
#include "discovery/file_lists.h"

namespace kestrane {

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
        for (const auto& walk_path : list) {
            window.append_pane(path_to_utf8(display_path(walk_path, cwd)) + "\n");
            window.underline_whole_pane();
        }
    }
    window.set_pane_writable(false);
}

}  // namespace kestrane
