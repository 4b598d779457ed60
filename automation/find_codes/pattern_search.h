#pragma once
// Finding a find pattern with classes (find_pattern.h) in a paragraph's match text: from
// each place, left to right, the longest text that the pattern matches there; matches
// never overlap. Linear in the text for a pattern without white space; a white-space
// class can make one place cost up to the length of its run of blanks.
#include <cstddef>
#include <string_view>
#include <vector>

#include "common/utf8.h"

#include "automation/find_codes/find_pattern.h"
#include "automation/find_codes/folded_search.h"

namespace kestrane::automation {

class PatternSearch {
public:
    PatternSearch(const FindPattern& pattern, bool match_case);

    void find_all(std::string_view text, std::vector<ByteRange>& out);

private:
    // The end (in code points) of the longest match starting at `start`, or 0 for none.
    std::size_t longest_from(std::size_t start);

    std::vector<PatternElement> elements_;
    bool match_case_;
    std::vector<CodePoint> folded_;      // the text being searched, folded
    std::vector<std::size_t> starts_;  // byte offset of each code point, and the end
    std::vector<char> active_, next_;  // states: how many elements are matched so far
};

}  // namespace kestrane::automation
