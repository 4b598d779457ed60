#pragma once
// Finding a text inside another without regard to letter case: both sides are compared
// code point by code point after simple Unicode case folding (ICU, or NLS on Windows), so that "Ä" finds "ä"
// and "Ａ" finds "ａ" while every match keeps its length in code points.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/utf8.h"

namespace kestrane::automation {

using ByteRange = std::pair<std::size_t, std::size_t>;  // [begin, end) in UTF-8 bytes

class FoldedSearch {
public:
    FoldedSearch(std::string_view needle, bool match_case);

    bool empty() const { return needle_.empty(); }

    // Every occurrence in text, left to right, none overlapping another; replaces out.
    void find_all(std::string_view text, std::vector<ByteRange>& out);

private:
    CodePoint fold(CodePoint c) const;
    // A needle of ASCII characters only is searched for byte by byte when the text holds
    // nothing else that folds to ASCII; false when the text needs the general search.
    bool find_ascii(std::string_view text, std::vector<ByteRange>& out) const;

    bool match_case_;
    std::vector<CodePoint> needle_;
    std::string ascii_;  // the needle as bytes when it is all ASCII, else empty
    std::vector<std::size_t> fallback_;
    std::vector<CodePoint> folded_;      // the text being searched, folded
    std::vector<std::size_t> starts_;  // byte offset of each code point, and the end
};

}  // namespace kestrane::automation
