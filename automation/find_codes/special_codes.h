#pragma once
// The caret codes of find and replacement texts, as the word processor reads them in a
// search without wildcards: "^t" a tab, "^^" a caret, "^0nnn", "^nnn" and "^unnnn" a
// character by its code, and so on. A text is read once into tokens; codes that one side
// does not know come out as invalid, codes it knows but the engine does not do (those that
// join or split paragraphs or sections, or stand for notes, pictures, fields, comments or
// the clipboard) as unsupported.
#include <string_view>
#include <vector>

#include "common/utf8.h"

namespace kestrane::automation {

enum class TextSide { find, replacement };

// Why a text cannot be searched for or put in.
enum class CodeProblem { none, invalid, unsupported };

enum class TokenKind {
    character,        // c, as typed (typed) or given by a code
    tab,              // ^t, ^9
    line_break,       // ^l, ^11 (and ^10)
    no_break_hyphen,  // ^~, ^30
    soft_hyphen,      // ^-, ^31
    any_character,    // ^?   (find only)
    any_digit,        // ^#   (find only)
    any_letter,       // ^$   (find only)
    white_space,      // ^w   (find only)
    found_text,       // ^&   (replacement only)
    unsupported,
    invalid,
};

struct Token {
    TokenKind kind;
    CodePoint c = 0;  // for character
    bool typed = false;
};

// Replaces out with the tokens of text. Ill-formed UTF-8 reads as U+FFFD.
void read_codes(std::string_view text, TextSide side, std::vector<Token>& out);

}  // namespace kestrane::automation
