#include "docx/xml/masked_text.h"

#include <algorithm>
#include <cstring>

namespace kestrane::docx {

namespace {

#ifdef KESTRANE_BYTE_MASKS_AVX2
__attribute__((target("avx2"))) void masks_avx2(TagMasks* out, const char* p, std::size_t blocks) {
    for (std::size_t i = 0; i < blocks; ++i) out[i] = tag_masks_avx2(p + 64 * i);
}
#endif

void masks(TagMasks* out, const char* p, std::size_t blocks) {
#ifdef KESTRANE_BYTE_MASKS_AVX2
    if (avx2_available()) return masks_avx2(out, p, blocks);
#endif
    for (std::size_t i = 0; i < blocks; ++i) out[i] = tag_masks(p + 64 * i);
}

}  // namespace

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
    // The blocks wholly inside the text, then the last: what is left of the text, then
    // NULs (the first of which is the text's own closing one).
    const std::size_t whole = std::min(filled_, size_ / 64 - std::min(b, size_ / 64));
    masks(window_.data(), base_ + b * 64, whole);
    if (whole < filled_) {
        const std::size_t start = (b + whole) * 64;
        char tail[64] = {};
        std::memcpy(tail, base_ + start, size_ - start);
        window_[whole] = tag_masks(tail);
    }
}

const char* MaskedText::walk_tag(const char* p) {
    std::size_t off = static_cast<std::size_t>(p - base_);
    std::size_t b = off >> 6;
    std::uint64_t m = block(b).stops() & (~std::uint64_t{0} << (off & 63));
    auto next = [&] {
        while (!m) m = block(++b).stops();  // the closing NUL is a stop, so this ends
        const char* q = base_ + (b << 6) + std::countr_zero(m);
        m &= m - 1;
        return q;
    };
    for (;;) {
        const char* q = next();
        const char c = *q;
        if (c == '>') return q;
        if (c == '\0') return nullptr;
        // A quoted value: up to the same quote, over anything else.
        for (;;) {
            const char* r = next();
            if (*r == c) break;
            if (r >= end_) return nullptr;
        }
    }
}

}  // namespace kestrane::docx
