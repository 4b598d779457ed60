#pragma once
// Where the bytes that stop the XML scanner inside a tag lie in 64 bytes of text, one bit
// a byte (bit i for byte i), in three masks: the ">" that ends a tag, the double quote that
// opens and closes nearly every attribute value, and the rest that needs a careful look
// (the single quote, and NUL, which no XML text holds and which ends the scanned text).
// The scanner then finds a tag's end by counting bits instead of looking at every byte.
// With SSE2 (every x86-64 machine) sixteen bytes are compared at once; elsewhere the same
// masks are made byte by byte. GCC and Clang builds for x86 also have an AVX2 version
// (32 bytes at once), for the processors that have it: the caller asks avx2_available().
#include <cstdint>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define KESTRANE_BYTE_MASKS_SSE2 1
#endif
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#define KESTRANE_BYTE_MASKS_AVX2 1
#endif

namespace kestrane::docx {

struct TagMasks {
    std::uint64_t gt = 0;   // ">"
    std::uint64_t dq = 0;   // '"'
    std::uint64_t odd = 0;  // "'" and NUL

    std::uint64_t stops() const { return gt | dq | odd; }
    bool operator==(const TagMasks&) const = default;
};

inline bool is_tag_stop(char c) { return c == '"' || c == '\'' || c == '>' || c == '\0'; }

// The masks of the 64 bytes at p, byte by byte.
inline TagMasks tag_masks_scalar(const char* p) {
    TagMasks m;
    for (int i = 0; i < 64; ++i) {
        const std::uint64_t bit = std::uint64_t{1} << i;
        if (p[i] == '>') m.gt |= bit;
        else if (p[i] == '"') m.dq |= bit;
        else if (p[i] == '\'' || p[i] == '\0') m.odd |= bit;
    }
    return m;
}

// The masks of the 64 bytes at p (all 64 must be readable).
inline TagMasks tag_masks(const char* p) {
#ifdef KESTRANE_BYTE_MASKS_SSE2
    const __m128i quot = _mm_set1_epi8('"'), apos = _mm_set1_epi8('\''), gt = _mm_set1_epi8('>');
    const __m128i zero = _mm_setzero_si128();
    TagMasks m;
    for (int k = 0; k < 4; ++k) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
        const int shift = 16 * k;
        m.gt |= std::uint64_t(static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, gt)))) << shift;
        m.dq |= std::uint64_t(static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, quot)))) << shift;
        m.odd |= std::uint64_t(static_cast<std::uint16_t>(
                     _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, apos), _mm_cmpeq_epi8(v, zero)))))
                 << shift;
    }
    return m;
#else
    return tag_masks_scalar(p);
#endif
}

#ifdef KESTRANE_BYTE_MASKS_AVX2
// Whether this processor, and the system's saving of its registers, runs AVX2.
inline bool avx2_available() {
    static const bool available = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return available;
}

// tag_masks, 32 bytes a compare; only where avx2_available().
__attribute__((target("avx2"))) inline TagMasks tag_masks_avx2(const char* p) {
    const __m256i quot = _mm256_set1_epi8('"'), apos = _mm256_set1_epi8('\''), gt = _mm256_set1_epi8('>');
    const __m256i zero = _mm256_setzero_si256();
    TagMasks m;
    for (int k = 0; k < 2; ++k) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32 * k));
        const int shift = 32 * k;
        const std::uint32_t g = _mm256_movemask_epi8(_mm256_cmpeq_epi8(v, gt));
        const std::uint32_t d = _mm256_movemask_epi8(_mm256_cmpeq_epi8(v, quot));
        const std::uint32_t o = _mm256_movemask_epi8(_mm256_or_si256(_mm256_cmpeq_epi8(v, apos), _mm256_cmpeq_epi8(v, zero)));
        m.gt |= std::uint64_t{g} << shift;
        m.dq |= std::uint64_t{d} << shift;
        m.odd |= std::uint64_t{o} << shift;
    }
    return m;
}
#endif

}  // namespace kestrane::docx
