#include "common/plain_window.h"

namespace kestrane {

std::string PlainWindow::field(Field which) const {
    switch (which) {
        case Field::directory: return directory;
        case Field::file_keyword: return file_keyword;
        case Field::find: return find;
        case Field::replacement: return replacement;
        case Field::locate: return locate;
    }
    return {};
}

void PlainWindow::clear_pane() {
    pane.clear();
    underlined_end = 0;
}

void PlainWindow::append_pane(std::string_view text) { pane.append(text); }

}  // namespace kestrane
