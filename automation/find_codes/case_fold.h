#pragma once
// Simple Unicode case folding of one code point, ASCII done inline: the comparison of
// every search that ignores letter case, so that each match keeps its length.
#include "automation/find_codes/character_classes.h"

namespace kestrane::automation {

inline CodePoint fold_case(CodePoint c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
    return unicode::fold(c);
}

}  // namespace kestrane::automation
