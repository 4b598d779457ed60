#include "automation/find_codes/story_search.h"

namespace kestrane::automation {

StorySearch::StorySearch(std::string_view find_text, bool match_case) : match_case_(match_case) {
    FindPattern pattern(find_text, match_case);
    problem_ = pattern.problem();
    if (problem_ != CodeProblem::none || pattern.matches_nothing()) return;
    if (pattern.plain()) plain_.emplace(pattern.literal(), match_case);
    else classes_.emplace(pattern, match_case);
}

void StorySearch::find_all(std::string_view text, std::vector<ByteRange>& out) {
    if (plain_) return plain_->find_all(text, out);
    if (classes_) return classes_->find_all(text, out);
    out.clear();
}

}  // namespace kestrane::automation
