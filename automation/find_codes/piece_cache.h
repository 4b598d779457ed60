#pragma once
// Find and replacement texts read once for a run of the action, not once for every
// document and story: the action passes the same few pieces again and again.
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "automation/find_codes/replacement_text.h"
#include "automation/find_codes/story_search.h"

namespace kestrane::automation {

class PieceCache {
public:
    StorySearch& search(const std::string& find_text, bool match_case);
    const ReplacementText& replacement(const std::string& text);

private:
    // More different texts than an action passes are a caller's own loop: start afresh.
    static constexpr std::size_t kMostKept = 64;

    std::map<std::pair<std::string, bool>, std::unique_ptr<StorySearch>> searches_;
    std::map<std::string, std::unique_ptr<ReplacementText>> replacements_;
};

}  // namespace kestrane::automation
