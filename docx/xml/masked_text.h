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

    // The first '"', "'", ">" or NUL at or after p (at most the closing NUL).
    const char* next_stop(const char* p) {
        std::size_t off = static_cast<std::size_t>(p - base_);
        std::size_t b = off >> 6;
        std::uint64_t m = block(b) & (~std::uint64_t{0} << (off & 63));
        while (!m) m = block(++b);  // the closing NUL is a stop, so this ends
        return base_ + (b << 6) + std::countr_zero(m);
    }

    // The first quote c at or after p, or null when the text ends first.
    const char* find_quote(const char* p, char c) {
        for (;;) {
            const char* q = next_stop(p);
            if (*q == c) return q;
            if (q >= end_) return nullptr;
            p = q + 1;
        }
    }

    // Where the start tag whose name begins at p ends: its ">", minding quoted values
    // (which may hold ">"); null when it never does. Goes from stop to stop within the
    // masks it holds.
    const char* tag_end(const char* p) {
        const char* const base = base_;
        std::size_t off = static_cast<std::size_t>(p - base);
        std::size_t b = off >> 6;
        std::uint64_t m = block(b) & (~std::uint64_t{0} << (off & 63));
        auto next = [&] {
            while (!m) m = block(++b);  // the closing NUL is a stop, so this ends
            const char* q = base + (b << 6) + std::countr_zero(m);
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

private:
    std::uint64_t block(std::size_t b) {
        if (b - first_ >= filled_) fill(b);
        return window_[b - first_];
    }
    void fill(std::size_t b);

    static constexpr std::size_t kWindow = 32;  // blocks of 64 bytes
    const char* base_ = nullptr;
    const char* end_ = nullptr;
    std::size_t size_ = 0;
    std::size_t blocks_ = 0;  // up to and with the one that holds the closing NUL
    std::size_t first_ = 0;   // the window holds blocks [first_, first_ + filled_)
    std::size_t filled_ = 0;
    std::array<std::uint64_t, kWindow> window_{};
};

}  // namespace kestrane::docx
