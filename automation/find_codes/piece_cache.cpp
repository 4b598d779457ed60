#include "automation/find_codes/piece_cache.h"

namespace kestrane::automation {

StorySearch& PieceCache::search(const std::string& find_text, bool match_case) {
    auto key = std::make_pair(find_text, match_case);
    auto it = searches_.find(key);
    if (it != searches_.end()) return *it->second;
    if (searches_.size() >= kMostKept) searches_.clear();
    auto& slot = searches_[std::move(key)];
    slot = std::make_unique<StorySearch>(find_text, match_case);
    return *slot;
}

const ReplacementText& PieceCache::replacement(const std::string& text) {
    auto it = replacements_.find(text);
    if (it != replacements_.end()) return *it->second;
    if (replacements_.size() >= kMostKept) replacements_.clear();
    auto& slot = replacements_[text];
    slot = std::make_unique<ReplacementText>(text);
    return *slot;
}

}  // namespace kestrane::automation
