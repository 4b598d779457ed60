#include "automation/find_codes/special_codes.h"

#include "common/utf8.h"

namespace kestrane::automation {

namespace {

// Windows-1252 at 0x80..0x9F, the code page a "^0nnn" code names there; 0 where it has none.
constexpr CodePoint kWindows1252[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The token for the character numbered `value`: the word processor's own control codes
// stand for tabs, breaks, hyphens and marks.
Token by_value(long value, TextSide side) {
    switch (value) {
        case 9: return {TokenKind::tab};
        case 10:
        case 11: return {TokenKind::line_break};
        case 30: return {TokenKind::no_break_hyphen};
        case 31: return {TokenKind::soft_hyphen};
        // Paragraph, page, section and column breaks.
        case 12:
        case 13:
        case 14: return {TokenKind::unsupported};
        // Pictures, note references, comments and field characters.
        case 1:
        case 2:
        case 5:
        case 19:
        case 20:
        case 21: return {side == TextSide::find ? TokenKind::unsupported : TokenKind::invalid};
        default: break;
    }
    if (value <= 0 || value > 0xFFFF || (value >= 0xD800 && value <= 0xDFFF)) return {TokenKind::invalid};
    return {TokenKind::character, static_cast<CodePoint>(value)};
}

// The decimal digits at text[i...], at most `most` of them; i moves past them. -1 for none.
long digits(std::string_view text, std::size_t& i, std::size_t most) {
    long value = -1;
    for (std::size_t n = 0; n < most && i < text.size() && is_digit(text[i]); ++n, ++i)
        value = (value < 0 ? 0 : value * 10) + (text[i] - '0');
    return value;
}

// The code after a caret at text[i] (i moves past it).
Token code(std::string_view text, std::size_t& i, TextSide side) {
    const bool find = side == TextSide::find;
    if (i >= text.size()) return {TokenKind::invalid};  // a lone caret at the end
    const char c = text[i];
    if (is_digit(c)) {
        // "^0nnn": a character of the ANSI code page; "^nnn": the same without the zero.
        const bool ansi = c == '0';
        if (ansi) ++i;
        long value = digits(text, i, 3);
        if (value < 0) return {TokenKind::invalid};
        if (value > 255) return {TokenKind::invalid};
        if (value >= 0x80 && value < 0xA0) {
            if (!kWindows1252[value - 0x80]) return {TokenKind::invalid};
            return {TokenKind::character, kWindows1252[value - 0x80]};
        }
        return by_value(value, side);
    }
    ++i;
    switch (c) {
        case 'u': {
            long value = digits(text, i, 5);
            return value < 0 ? Token{TokenKind::invalid} : by_value(value, side);
        }
        case '^': return {TokenKind::character, '^'};
        case 't': return {TokenKind::tab};
        case 'l': return {TokenKind::line_break};
        case '~': return {TokenKind::no_break_hyphen};
        case '-': return {TokenKind::soft_hyphen};
        case 's': return {TokenKind::character, 0x00A0};
        case '+': return {TokenKind::character, 0x2014};  // em dash
        case '=': return {TokenKind::character, 0x2013};  // en dash
        case '%': return {TokenKind::character, 0x00A7};  // section sign
        case 'v': return {TokenKind::character, 0x00B6};  // pilcrow sign
        case '?': return {find ? TokenKind::any_character : TokenKind::invalid};
        case '#': return {find ? TokenKind::any_digit : TokenKind::invalid};
        case '$': return {find ? TokenKind::any_letter : TokenKind::invalid};
        case 'w': return {find ? TokenKind::white_space : TokenKind::invalid};
        case '&': return {find ? TokenKind::invalid : TokenKind::found_text};
        // Paragraph marks, column and page breaks.
        case 'p':
        case 'n':
        case 'm': return {TokenKind::unsupported};
        // Section breaks, note marks, pictures, comments and fields are found only.
        case 'b':
        case 'e':
        case 'f':
        case 'g':
        case 'a':
        case 'd': return {find ? TokenKind::unsupported : TokenKind::invalid};
        // The clipboard's contents are put in only.
        case 'c': return {find ? TokenKind::invalid : TokenKind::unsupported};
        default: return {TokenKind::invalid};
    }
}

}  // namespace

void read_codes(std::string_view text, TextSide side, std::vector<Token>& out) {
    out.clear();
    const auto* s = reinterpret_cast<const std::uint8_t*>(text.data());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '^') {
            std::size_t at = static_cast<std::size_t>(i) + 1;
            out.push_back(code(text, at, side));
            i = at;
            continue;
        }
        CodePoint c = next_code_point(s, i, text.size());
        if (c < 0) c = kReplacementChar;
        out.push_back({TokenKind::character, c, true});
    }
}

}  // namespace kestrane::automation
