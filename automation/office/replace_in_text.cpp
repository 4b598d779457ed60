#include "automation/office/replace_in_text.h"

#include <algorithm>
#include <vector>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace kestrane::office {

namespace {

// The folded code points of text, and where each starts in it.
struct Folded {
    std::vector<UChar32> points;
    std::vector<std::size_t> starts;  // one more than points: the end
};

Folded fold(std::string_view text) {
    Folded out;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const int32_t length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        out.starts.push_back(static_cast<std::size_t>(i));
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        out.points.push_back(c < 0 ? 0xFFFD : u_foldCase(c, U_FOLD_CASE_DEFAULT));
    }
    out.starts.push_back(text.size());
    return out;
}

}  // namespace

std::string replace_ignoring_case(std::string_view text, std::string_view find, std::string_view replacement) {
    if (find.empty()) return std::string(text);
    const Folded needle = fold(find);
    const Folded hay = fold(text);
    std::string out;
    std::size_t copied = 0;  // bytes of text already given to out
    auto from = hay.points.begin();
    for (;;) {
        auto hit = std::search(from, hay.points.end(), needle.points.begin(), needle.points.end());
        if (hit == hay.points.end()) break;
        const std::size_t first = static_cast<std::size_t>(hit - hay.points.begin());
        const std::size_t last = first + needle.points.size();
        out.append(text.substr(copied, hay.starts[first] - copied));
        out.append(replacement);
        copied = hay.starts[last];
        from = hay.points.begin() + static_cast<std::ptrdiff_t>(last);
    }
    out.append(text.substr(copied));
    return out;
}

bool contains_ignoring_case(std::string_view text, std::string_view find) {
    if (find.empty()) return false;
    const Folded needle = fold(find);
    const Folded hay = fold(text);
    return std::search(hay.points.begin(), hay.points.end(), needle.points.begin(), needle.points.end()) !=
           hay.points.end();
}

}  // namespace kestrane::office
