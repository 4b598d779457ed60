#pragma once
// A replace-all in one paragraph's plain text, as the office's search without regular
// expressions does it: left to right, hits not overlapping, letter case not matched
// (simple Unicode case folding). It tells what a replacement must have made of a
// paragraph when the stored document is checked.
#include <string>
#include <string_view>

namespace kestrane::office {

// text with every hit of find replaced; text as it is when find is empty. Both are UTF-8.
std::string replace_ignoring_case(std::string_view text, std::string_view find, std::string_view replacement);
// Whether find stands in text (never, when find is empty).
bool contains_ignoring_case(std::string_view text, std::string_view find);

}  // namespace kestrane::office
