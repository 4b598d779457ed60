#include "common/pieces.h"

namespace kestrane {

std::vector<std::string> split_pieces(std::string_view text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        std::size_t stop = text.find('.', start);
        if (stop == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, stop - start));
        start = stop + 1;
    }
}

}  // namespace kestrane
