#include "automation/find_codes/replacement_text.h"

#include "automation/find_codes/character_classes.h"
#include "automation/find_codes/utf8_text.h"
#include "automation/find_codes/xml_chars.h"

namespace kestrane::automation {

namespace {

using Kind = ReplacementPiece::Kind;

}  // namespace

ReplacementText::ReplacementText(std::string_view text) {
    // Ill-formed UTF-8 is refused as it stands, not after reading it as U+FFFD.
    writable_ = xml_can_hold(text);
    std::vector<Token> tokens;
    read_codes(text, TextSide::replacement, tokens);
    auto piece = [&](Kind kind) {
        plain_ = false;
        pieces_.push_back({kind, {}});
    };
    for (const Token& token : tokens) {
        switch (token.kind) {
            case TokenKind::character:
                if (pieces_.empty() || pieces_.back().kind != Kind::text) pieces_.push_back({Kind::text, {}});
                append_utf8(pieces_.back().text, token.c);
                if (unicode::is_upper(token.c) || unicode::is_title(token.c)) has_upper_ = true;
                break;
            case TokenKind::tab: piece(Kind::tab); break;
            case TokenKind::line_break: piece(Kind::line_break); break;
            case TokenKind::no_break_hyphen: piece(Kind::no_break_hyphen); break;
            case TokenKind::soft_hyphen: piece(Kind::soft_hyphen); break;
            case TokenKind::found_text: piece(Kind::found_text); break;
            case TokenKind::unsupported:
                if (problem_ == CodeProblem::none) problem_ = CodeProblem::unsupported;
                break;
            default: problem_ = CodeProblem::invalid; break;
        }
    }
    for (const auto& p : pieces_)
        if (p.kind == Kind::text && !xml_can_hold(p.text)) writable_ = false;
    if (plain_ && !pieces_.empty()) plain_text_ = pieces_.front().text;
}

}  // namespace kestrane::automation
