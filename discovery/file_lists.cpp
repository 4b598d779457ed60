#include "discovery/file_lists.h"

#include "common/native_text.h"

namespace kestrane {

int total = 0;
int totals = 0;

DocumentList file_total(const WindowState& window) {
    totals = 0;
    DocumentList list = walk_documents(path_from_utf8(window.field(Field::directory)));
    totals = static_cast<int>(list.size());
    return list;
}

DocumentList file_search(const WindowState& window) {
    total = 0;
    auto keyword = path_from_utf8(window.field(Field::file_keyword)).native();
    DocumentList list = walk_documents(path_from_utf8(window.field(Field::directory)), &keyword);
    total = static_cast<int>(list.size());
    return list;
}

DocumentList documents_for_choice(const WindowState& window) {
    switch (window.filter_choice()) {
        case 1: return file_search(window);
        case 2: return file_total(window);
        default: return {};
    }
}

}  // namespace kestrane
