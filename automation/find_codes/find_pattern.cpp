#include "automation/find_codes/find_pattern.h"

#include "automation/find_codes/case_fold.h"
#include "automation/find_codes/match_characters.h"
#include "automation/find_codes/utf8_text.h"

namespace kestrane::automation {

namespace {

using Kind = PatternElement::Kind;

// What XML text can hold: a character outside it is never found in a document.
bool in_documents(CodePoint c) {
    if (c < 0x20) return c == '\t' || c == '\n' || c == '\r';
    return c != 0xFFFE && c != 0xFFFF;
}

}  // namespace

bool PatternElement::matches(CodePoint folded) const {
    switch (kind) {
        case Kind::character: return folded == c;
        case Kind::any_character:
            return folded != kObjectChar && folded != kPageBreakChar && folded != kColumnBreakChar;
        case Kind::digit: return unicode::is_digit(folded);
        case Kind::letter: return unicode::is_letter(folded);
        case Kind::white_space: return folded == '\t' || unicode::is_space_separator(folded);
        case Kind::single_quote: return folded == '\'' || folded == 0x2018 || folded == 0x2019;
        case Kind::double_quote: return folded == '"' || folded == 0x201C || folded == 0x201D;
        case Kind::any_break:
            return folded == kLineBreakChar || folded == kPageBreakChar || folded == kColumnBreakChar;
        case Kind::soft_hyphen: return folded == kSoftHyphenChar || folded == 0x00AD;
    }
    return false;
}

FindPattern::FindPattern(std::string_view text, bool match_case) {
    std::vector<Token> tokens;
    read_codes(text, TextSide::find, tokens);
    auto character = [&](CodePoint c) {
        append_utf8(literal_, c);
        elements_.push_back({Kind::character, match_case ? c : fold_case(c)});
    };
    auto special = [&](Kind kind) {
        plain_ = false;
        elements_.push_back({kind});
    };
    for (const Token& token : tokens) {
        switch (token.kind) {
            case TokenKind::character:
                if (!in_documents(token.c)) matches_nothing_ = true;
                // A line feed typed in stands for any break, as the text reads them all so.
                if (token.c == '\n') special(Kind::any_break);
                else if (token.c == '\'') special(Kind::single_quote);
                else if (token.c == '"') special(Kind::double_quote);
                else character(token.c);
                break;
            case TokenKind::tab: character('\t'); break;
            case TokenKind::line_break: character(kLineBreakChar); break;
            case TokenKind::no_break_hyphen: character(kNoBreakHyphenChar); break;
            case TokenKind::soft_hyphen: special(Kind::soft_hyphen); break;
            case TokenKind::any_character: special(Kind::any_character); break;
            case TokenKind::any_digit: special(Kind::digit); break;
            case TokenKind::any_letter: special(Kind::letter); break;
            case TokenKind::white_space: special(Kind::white_space); break;
            case TokenKind::found_text:
            case TokenKind::invalid: problem_ = CodeProblem::invalid; break;
            case TokenKind::unsupported:
                if (problem_ == CodeProblem::none) problem_ = CodeProblem::unsupported;
                break;
        }
    }
    if (elements_.empty()) matches_nothing_ = true;
    if (!plain_) literal_.clear();
}

}  // namespace kestrane::automation
