#pragma once
// The property modifiers of Word 6 and Word 95: one-byte codes, each followed by an
// operand whose size a table of the codes gives (a size byte first for the variable
// ones). Read into the same switches as Word 97's (sprm.h).
#include <cstdint>
#include <optional>
#include <string_view>

#include "worddoc/sprm.h"

namespace kestrane::worddoc {

// What a group of one-byte modifiers sets: the switches, and the run's font (its index
// in the font table), which tells the code page of its text. Reading stops at a code whose
// operand size is not known or whose operand would run past the group's end.
struct Word6Properties {
    Switches switches;
    std::optional<std::uint16_t> font;
};
Word6Properties read_word6_properties(std::string_view grpprl);

}  // namespace kestrane::worddoc
