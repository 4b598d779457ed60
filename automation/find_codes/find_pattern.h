#pragma once
// A find text read into what each of its positions matches: a character (letter case
// folded unless matched), or a class the text names by a code (^? ^# ^$ ^w ^-), a
// straight quote (which also matches either curly form) or a line feed (any break).
#include <string>
#include <string_view>
#include <vector>

#include "common/utf8.h"

#include "automation/find_codes/special_codes.h"

namespace kestrane::automation {


struct PatternElement {
    enum class Kind : unsigned char {
        character,      // c
        any_character,  // any but an object, a page or a column break
        digit,
        letter,
        white_space,    // one or more blanks or tabs
        single_quote,   // ' ‘ ’
        double_quote,   // " “ ”
        any_break,      // a line, page or column break
        soft_hyphen,    // w:softHyphen or U+00AD
    };
    Kind kind;
    CodePoint c = 0;

    bool matches(CodePoint folded) const;
};

class FindPattern {
public:
    FindPattern(std::string_view text, bool match_case);

    CodeProblem problem() const { return problem_; }
    // An empty text, or one holding a character that no document's text can hold.
    bool matches_nothing() const { return matches_nothing_; }
    // Every element a character: then literal() is the text to find, codes resolved.
    bool plain() const { return plain_; }
    const std::string& literal() const { return literal_; }
    // Characters folded unless letter case is matched.
    const std::vector<PatternElement>& elements() const { return elements_; }

private:
    CodeProblem problem_ = CodeProblem::none;
    bool matches_nothing_ = false;
    bool plain_ = true;
    std::string literal_;
    std::vector<PatternElement> elements_;
};

}  // namespace kestrane::automation
