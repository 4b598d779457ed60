#include "automation/find_codes/pattern_search.h"

#include <algorithm>

#include "automation/find_codes/case_fold.h"
#include "automation/find_codes/utf8_text.h"

namespace kestrane::automation {

PatternSearch::PatternSearch(const FindPattern& pattern, bool match_case)
    : elements_(pattern.elements()), match_case_(match_case) {
    active_.resize(elements_.size() + 1);
    next_.resize(elements_.size() + 1);
}

std::size_t PatternSearch::longest_from(std::size_t start) {
    // The pattern as a machine: state k has matched elements [0, k). A white-space
    // element, once matched, may go on matching in state k + 1.
    const std::size_t n = elements_.size();
    std::fill(active_.begin(), active_.end(), 0);
    active_[0] = 1;
    std::size_t end = 0;
    for (std::size_t i = start; i < folded_.size(); ++i) {
        std::fill(next_.begin(), next_.end(), 0);
        bool any = false;
        for (std::size_t k = 0; k < n; ++k) {
            const PatternElement& e = elements_[k];
            const bool repeating = e.kind == PatternElement::Kind::white_space && active_[k + 1];
            if ((active_[k] || repeating) && e.matches(folded_[i])) next_[k + 1] = any = true;
        }
        if (!any) break;
        active_.swap(next_);
        if (active_[n]) end = i + 1;
    }
    return end;
}

void PatternSearch::find_all(std::string_view text, std::vector<ByteRange>& out) {
    out.clear();
    if (elements_.empty() || text.empty()) return;
    folded_.clear();
    starts_.clear();
    each_code_point(text, [&](CodePoint c, std::size_t start) {
        folded_.push_back(match_case_ ? c : fold_case(c));
        starts_.push_back(start);
    });
    starts_.push_back(text.size());

    const PatternElement& first = elements_.front();
    for (std::size_t i = 0; i < folded_.size();) {
        std::size_t end = first.matches(folded_[i]) ? longest_from(i) : 0;
        if (end == 0) {
            ++i;
            continue;
        }
        out.emplace_back(starts_[i], starts_[end]);
        i = end;
    }
}

}  // namespace kestrane::automation
