#pragma once
// The Unicode properties replacement reads: character classes, simple case folding and
// case mapping of one code point. Through ICU; on Windows through the system's NLS
// (docs/windows.md lists where the two differ).
#include "common/utf8.h"

namespace kestrane::automation::unicode {

// Simple case folding (one code point to one), for comparing without regard to case.
CodePoint fold(CodePoint c);
CodePoint to_upper(CodePoint c);
CodePoint to_title(CodePoint c);
bool is_upper(CodePoint c);
bool is_lower(CodePoint c);
bool is_title(CodePoint c);
bool is_letter(CodePoint c);
// A decimal digit (general category Nd).
bool is_digit(CodePoint c);
// A space separator (general category Zs).
bool is_space_separator(CodePoint c);

}  // namespace kestrane::automation::unicode
