// The character properties through ICU.
#include <unicode/uchar.h>

#include "automation/find_codes/character_classes.h"

namespace kestrane::automation::unicode {

CodePoint fold(CodePoint c) { return u_foldCase(c, U_FOLD_CASE_DEFAULT); }
CodePoint to_upper(CodePoint c) { return u_toupper(c); }
CodePoint to_title(CodePoint c) { return u_totitle(c); }
bool is_upper(CodePoint c) { return u_isupper(c); }
bool is_lower(CodePoint c) { return u_islower(c); }
bool is_title(CodePoint c) { return u_istitle(c); }
bool is_letter(CodePoint c) { return u_isalpha(c); }
bool is_digit(CodePoint c) { return u_isdigit(c); }
bool is_space_separator(CodePoint c) { return u_charType(c) == U_SPACE_SEPARATOR; }

}  // namespace kestrane::automation::unicode
