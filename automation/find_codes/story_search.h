#pragma once
// The search replacement runs over each paragraph's match text: a find text read once,
// then searched for as plain text (folded_search.h) when all its positions are single
// characters, or as a pattern with classes (pattern_search.h) otherwise.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "automation/find_codes/find_pattern.h"
#include "automation/find_codes/folded_search.h"
#include "automation/find_codes/pattern_search.h"

namespace kestrane::automation {

class StorySearch {
public:
    StorySearch(std::string_view find_text, bool match_case);

    // Why the text cannot be searched for; nothing is found then.
    CodeProblem problem() const { return problem_; }
    // Nothing can be found: an empty text, a text of characters no document holds, or a
    // problem.
    bool empty() const { return !plain_ && !classes_; }
    bool match_case() const { return match_case_; }

    // Every match in text, left to right, none overlapping another; replaces out.
    void find_all(std::string_view text, std::vector<ByteRange>& out);

private:
    CodeProblem problem_;
    bool match_case_;
    std::optional<FoldedSearch> plain_;
    std::optional<PatternSearch> classes_;
};

}  // namespace kestrane::automation
