#pragma once
// A replacement text read once: its own text, the tabs, breaks and hyphens its codes put
// in (^t ^l ^~ ^- and character codes), and where the found text goes (^&).
#include <string>
#include <string_view>
#include <vector>

#include "automation/find_codes/special_codes.h"

namespace kestrane::automation {


struct ReplacementPiece {
    enum class Kind { text, tab, line_break, no_break_hyphen, soft_hyphen, found_text };
    Kind kind;
    std::string text;  // for text
};

class ReplacementText {
public:
    explicit ReplacementText(std::string_view text);

    CodeProblem problem() const { return problem_; }
    // Whether every character it puts in can be stored in a document's XML.
    bool writable() const { return writable_; }
    const std::vector<ReplacementPiece>& pieces() const { return pieces_; }
    // Only text (or nothing): every match gets the same text, plain_text().
    bool plain() const { return plain_; }
    const std::string& plain_text() const { return plain_text_; }
    // Whether its own text holds an upper- or title-case letter; then its letter case is
    // never adapted to the found text.
    bool has_upper() const { return has_upper_; }

private:
    CodeProblem problem_ = CodeProblem::none;
    bool writable_ = true;
    bool plain_ = true;
    bool has_upper_ = false;
    std::string plain_text_;
    std::vector<ReplacementPiece> pieces_;
};

}  // namespace kestrane::automation
