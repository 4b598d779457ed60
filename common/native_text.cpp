#include "common/native_text.h"

#include <cstdint>

#include "common/utf8.h"

namespace kestrane {

std::string valid_utf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    const auto* s = reinterpret_cast<const std::uint8_t*>(bytes.data());
    for (std::size_t i = 0; i < bytes.size();) {
        // Each byte of an ill-formed sequence is replaced on its own.
        const std::size_t start = i;
        if (next_code_point(s, i, bytes.size()) < 0) {
            out += "\xEF\xBF\xBD";
            i = start + 1;
        } else {
            out.append(bytes.substr(start, i - start));
        }
    }
    return out;
}

}  // namespace kestrane
