#include "automation/find_codes/case_adapt.h"

#include "automation/find_codes/character_classes.h"
#include "automation/find_codes/utf8_text.h"

namespace kestrane::automation {

namespace {

bool is_upper(CodePoint c) { return unicode::is_upper(c) || unicode::is_title(c); }

}  // namespace

CaseForm case_form(std::string_view found) {
    bool cased = false, lower = false, first_upper = false, letter_seen = false;
    each_code_point(found, [&](CodePoint c, std::size_t) {
        if (unicode::is_lower(c)) lower = true;
        else if (is_upper(c)) cased = true;
        if (!letter_seen && unicode::is_letter(c)) {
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
    each_code_point(text, [&](CodePoint c, std::size_t) { letter = letter || unicode::is_letter(c); });
    return letter;
}

void apply_case(std::string& text, CaseForm form, bool& first_letter_seen) {
    if (form == CaseForm::as_given) return;
    if (form == CaseForm::capitalised && first_letter_seen) return;
    std::string out;
    out.reserve(text.size());
    each_code_point(text, [&](CodePoint c, std::size_t) {
        if (form == CaseForm::upper) {
            c = unicode::to_upper(c);
        } else if (!first_letter_seen && unicode::is_letter(c)) {
            c = unicode::to_title(c);
            first_letter_seen = true;
        }
        if (unicode::is_letter(c)) first_letter_seen = true;
        append_utf8(out, c);
    });
    text.swap(out);
}

}  // namespace kestrane::automation
