#include "docx/xml/masked_text.h"

#include <algorithm>
#include <cstring>

namespace kestrane::docx {

void MaskedText::reset(const char* base, std::size_t size) {
    base_ = base;
    end_ = base + size;
    size_ = size;
    blocks_ = size / 64 + 1;
    first_ = 0;
    filled_ = 0;
}

void MaskedText::fill(std::size_t b) {
    first_ = b;
    filled_ = std::min(kWindow, blocks_ - b);
    for (std::size_t i = 0; i < filled_; ++i) {
        const std::size_t start = (b + i) * 64;
        if (start + 64 <= size_) {
            window_[i] = tag_stops(base_ + start);
        } else {
            // The last block: what is left of the text, then NULs (the first of which is
            // the text's own closing one).
            char tail[64] = {};
            std::memcpy(tail, base_ + start, size_ - start);
            window_[i] = tag_stops(tail);
        }
    }
}

}  // namespace kestrane::docx
