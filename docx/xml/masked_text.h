#pragma once
// The text the XML scanner reads, with the masks of its tag stops (docx/xml/byte_masks.h)
// for a window of it at hand: inside a tag, the next quote or ">" is found by its bit,
// many bytes at a time. The searches go forward, as the scanner does; the window moves
// with them, so the masks take the same small room whatever the length of the text.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "docx/xml/byte_masks.h"

namespace kestrane::docx {

class MaskedText {
public:
    // The text is [base, base + size), and base[size] is a NUL.
    void reset(const char* base, std::size_t size);

    // The first quote c at or after p, or null when the text ends first.
    const char* find_quote(const char* p, char c) {
        std::size_t off = static_cast<std::size_t>(p - base_);
        std::size_t b = off >> 6;
        // Only stops that may be c or the closing NUL are looked at.
        auto bits = [c](const TagMasks& m) { return c == '"' ? m.dq | m.odd : m.odd; };
        std::uint64_t m = bits(block(b)) & (~std::uint64_t{0} << (off & 63));
        for (;;) {
            while (!m) m = bits(block(++b));  // the closing NUL is a stop, so this ends
            const char* q = base_ + (b << 6) + std::countr_zero(m);
            if (*q == c) return q;
            if (q >= end_) return nullptr;
            m &= m - 1;
        }
    }

    // Where the start tag whose name begins at p ends: its ">", minding quoted values
    // (which may hold ">"); null when it never does. Mostly the first ">" is the end: when
    // no single quote or NUL comes before it and the double quotes before it pair up, no
    // value holds it. Otherwise the tag is walked stop by stop. Where the text goes on for
    // 32 bytes those are looked at first, without the window.
    const char* tag_end(const char* p) {
#ifdef KESTRANE_BYTE_MASKS_SSE2
        // Most tags are short: the 32 bytes from p, compared at once, mostly hold the end.
        if (end_ - p >= 32) {
            const TagMasks near = near_masks(p);
            if (near.gt) {
                const std::uint64_t before = (near.gt & -near.gt) - 1;
                if (!(near.odd & before) && !odd_count(near.dq & before)) return p + std::countr_zero(near.gt);
            }
        }
#endif
        const std::size_t off = static_cast<std::size_t>(p - base_);
        std::size_t b = off >> 6;
        const std::uint64_t keep = ~std::uint64_t{0} << (off & 63);
        TagMasks m = block(b);
        std::uint64_t gt = m.gt & keep, dq = m.dq & keep, odd = m.odd & keep, quotes = 0;
        while (!gt) {
            if (odd) return walk_tag(p);  // the closing NUL is odd, so this ends
            quotes ^= dq;
            m = block(++b);
            gt = m.gt, dq = m.dq, odd = m.odd;
        }
        const std::uint64_t before = (gt & -gt) - 1;
        if ((odd & before) || odd_count(quotes ^ (dq & before))) return walk_tag(p);
        return base_ + (b << 6) + std::countr_zero(gt);
    }

private:
    static bool odd_count(std::uint64_t x) {
#if defined(__GNUC__)
        return __builtin_parityll(x);
#else
        return std::popcount(x) & 1;
#endif
    }
#ifdef KESTRANE_BYTE_MASKS_SSE2
    // The masks of the 32 bytes at p (bits 0 to 31).
    static TagMasks near_masks(const char* p) {
        const __m128i quot = _mm_set1_epi8('"'), apos = _mm_set1_epi8('\''), gt = _mm_set1_epi8('>');
        const __m128i zero = _mm_setzero_si128();
        const __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
        auto bits = [](__m128i a, __m128i b) {
            return std::uint64_t(static_cast<std::uint16_t>(_mm_movemask_epi8(a))) |
                   std::uint64_t(static_cast<std::uint16_t>(_mm_movemask_epi8(b))) << 16;
        };
        TagMasks m;
        m.gt = bits(_mm_cmpeq_epi8(lo, gt), _mm_cmpeq_epi8(hi, gt));
        m.dq = bits(_mm_cmpeq_epi8(lo, quot), _mm_cmpeq_epi8(hi, quot));
        m.odd = bits(_mm_or_si128(_mm_cmpeq_epi8(lo, apos), _mm_cmpeq_epi8(lo, zero)),
                     _mm_or_si128(_mm_cmpeq_epi8(hi, apos), _mm_cmpeq_epi8(hi, zero)));
        return m;
    }
#endif
    const TagMasks& block(std::size_t b) {
        if (b - first_ >= filled_) fill(b);
        return window_[b - first_];
    }
    void fill(std::size_t b);
    // tag_end stop by stop.
    const char* walk_tag(const char* p);

    static constexpr std::size_t kWindow = 32;  // blocks of 64 bytes
    const char* base_ = nullptr;
    const char* end_ = nullptr;
    std::size_t size_ = 0;
    std::size_t blocks_ = 0;  // up to and with the one that holds the closing NUL
    std::size_t first_ = 0;   // the window holds blocks [first_, first_ + filled_)
    std::size_t filled_ = 0;
    std::array<TagMasks, kWindow> window_{};
};

}  // namespace kestrane::docx
