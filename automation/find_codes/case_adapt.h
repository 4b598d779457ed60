#pragma once
// Letter case of a replacement adapted to the text it replaces, as the word processor does
// when letter case is not matched and the replacement has no upper-case letter: found
// text all in upper case gets the replacement in upper case; found text whose first
// letter is upper case gets the replacement's first letter in upper (title) case.
// Simple, one-to-one case mappings (ICU, or NLS on Windows), so that "ß" stays one letter.
#include <string>
#include <string_view>

namespace kestrane::automation {

enum class CaseForm { as_given, upper, capitalised };

// The form the found text (UTF-8) asks for: upper when it has a cased letter and no
// lower-case one, capitalised when its first letter is upper or title case.
CaseForm case_form(std::string_view found);

bool has_letter(std::string_view text);

// Applies form to one piece of the replacement's own text. first_letter_seen tells whether
// a letter came before this piece (in its text or a copy of the found text); it is set
// once one has.
void apply_case(std::string& text, CaseForm form, bool& first_letter_seen);

}  // namespace kestrane::automation
