#pragma once
// Whether a text can be put into a document's XML as it is: well-formed UTF-8 holding only
// characters that XML 1.0 allows (no C0 controls other than tab, line feed and carriage
// return, no U+FFFE or U+FFFF).
#include <string_view>

namespace kestrane::automation {

bool xml_can_hold(std::string_view text);

}  // namespace kestrane::automation
