#include "automation/find_codes/case_adapt.h"

#include <unicode/uchar.h>

#include "automation/find_codes/utf8_text.h"

namespace kestrane::automation {

namespace {

bool is_upper(UChar32 c) { return u_isupper(c) || u_istitle(c); }

}  // namespace

CaseForm case_form(std::string_view found) {
    bool cased = false, lower = false, first_upper = false, letter_seen = false;
    each_code_point(found, [&](UChar32 c, std::size_t) {
        if (u_islower(c)) lower = true;
        else if (is_upper(c)) cased = true;
        if (!letter_seen && u_isalpha(c)) {
            letter_seen = true;
            first_upper = is_upper(c);
        }
    });
    if (cased && !lower) return CaseForm::upper;
    if (first_upper) return CaseForm::capitalised;
    return CaseForm::as_given;
}

bool has_letter(std::string_view text) {
    bool letter = false;
    each_code_point(text, [&](UChar32 c, std::size_t) { letter = letter || u_isalpha(c); });
    return letter;
}

void apply_case(std::string& text, CaseForm form, bool& first_letter_seen) {
    if (form == CaseForm::as_given) return;
    if (form == CaseForm::capitalised && first_letter_seen) return;
    std::string out;
    out.reserve(text.size());
    each_code_point(text, [&](UChar32 c, std::size_t) {
        if (form == CaseForm::upper) {
            c = u_toupper(c);
        } else if (!first_letter_seen && u_isalpha(c)) {
            c = u_totitle(c);
            first_letter_seen = true;
        }
        if (u_isalpha(c)) first_letter_seen = true;
        append_utf8(out, c);
    });
    text.swap(out);
}

}  // namespace kestrane::automation
