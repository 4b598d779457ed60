#include "automation/find_codes/folded_search.h"

#include <cstring>

#include "automation/find_codes/case_fold.h"
#include "automation/find_codes/utf8_text.h"

namespace kestrane::automation {

CodePoint FoldedSearch::fold(CodePoint c) const {
    return match_case_ ? c : fold_case(c);
}

FoldedSearch::FoldedSearch(std::string_view needle, bool match_case) : match_case_(match_case) {
    each_code_point(needle, [&](CodePoint c, std::size_t) { needle_.push_back(fold(c)); });
    // fallback_[j]: length of the longest proper prefix of needle_[0..j] that is also its suffix.
    fallback_.assign(needle_.size(), 0);
    for (std::size_t j = 1, k = 0; j < needle_.size(); ++j) {
        while (k > 0 && needle_[j] != needle_[k]) k = fallback_[k - 1];
        if (needle_[j] == needle_[k]) ++k;
        fallback_[j] = k;
    }
    bool all_ascii = true;
    for (CodePoint c : needle_) all_ascii = all_ascii && c < 0x80;
    if (all_ascii)
        for (CodePoint c : needle_) ascii_ += static_cast<char>(c);
}

bool FoldedSearch::find_ascii(std::string_view text, std::vector<ByteRange>& out) const {
    // Besides ASCII letters, only KELVIN SIGN (to "k") and LONG S (to "s") fold to ASCII.
    if (!match_case_ && (text.find("\xE2\x84\xAA") != std::string_view::npos ||
                         text.find("\xC5\xBF") != std::string_view::npos))
        return false;
    // Every other byte of the text, ASCII or not, stands for itself: bytes of multi-byte
    // characters never equal an ASCII needle byte.
    const bool fold = !match_case_;
    const std::size_t n = ascii_.size(), size = text.size();
    // With no match under way, the search jumps to the next place where a byte of the
    // needle that has no other case (its first such, else its first byte) stands where
    // it must: no match can start before that.
    std::size_t anchor = 0;
    while (anchor < n && fold && ascii_[anchor] >= 'a' && ascii_[anchor] <= 'z') ++anchor;
    const bool exact = anchor < n;
    if (!exact) anchor = 0;
    const char key = ascii_[anchor];
    std::size_t k = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (k == 0) {
            if (exact) {
                if (i + anchor >= size) break;
                const void* at = std::memchr(text.data() + i + anchor, key, size - i - anchor);
                if (!at) break;
                i = static_cast<std::size_t>(static_cast<const char*>(at) - text.data()) - anchor;
            } else {
                while (i < size && (text[i] | 0x20) != key) ++i;
                if (i == size) break;
            }
        }
        char c = text[i];
        if (fold && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        while (k > 0 && c != ascii_[k]) k = fallback_[k - 1];
        if (c == ascii_[k]) ++k;
        if (k == n) {
            out.emplace_back(i + 1 - n, i + 1);
            k = 0;
        }
    }
    return true;
}

void FoldedSearch::find_all(std::string_view text, std::vector<ByteRange>& out) {
    out.clear();
    if (needle_.empty() || text.empty()) return;
    if (!ascii_.empty() && find_ascii(text, out)) return;
    folded_.clear();
    starts_.clear();
    each_code_point(text, [&](CodePoint c, std::size_t start) {
        folded_.push_back(fold(c));
        starts_.push_back(start);
    });
    starts_.push_back(text.size());

    // Knuth-Morris-Pratt: linear in the text whatever it holds; after a match the search
    // starts afresh behind it, so matches never overlap.
    const std::size_t n = needle_.size();
    std::size_t k = 0;  // code points of the needle matched so far
    for (std::size_t i = 0; i < folded_.size(); ++i) {
        while (k > 0 && folded_[i] != needle_[k]) k = fallback_[k - 1];
        if (folded_[i] == needle_[k]) ++k;
        if (k == n) {
            out.emplace_back(starts_[i + 1 - n], starts_[i + 1]);
            k = 0;
        }
    }
}

}  // namespace kestrane::automation
