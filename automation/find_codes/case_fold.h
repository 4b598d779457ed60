#pragma once
// Simple Unicode case folding of one code point (ICU), ASCII done inline: the comparison
// of every search that ignores letter case, so that each match keeps its length.
#include <unicode/uchar.h>

namespace kestrane::automation {

inline UChar32 fold_case(UChar32 c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
    return u_foldCase(c, U_FOLD_CASE_DEFAULT);
}

}  // namespace kestrane::automation
