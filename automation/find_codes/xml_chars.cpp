#include "automation/find_codes/xml_chars.h"

#include "common/utf8.h"

namespace kestrane::automation {

bool xml_can_hold(std::string_view text) {
    const auto* s = reinterpret_cast<const std::uint8_t*>(text.data());
    for (std::size_t i = 0; i < text.size();) {
        const CodePoint c = next_code_point(s, i, text.size());
        if (c < 0) return false;
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
        if (c == 0xFFFE || c == 0xFFFF) return false;
    }
    return true;
}

}  // namespace kestrane::automation
