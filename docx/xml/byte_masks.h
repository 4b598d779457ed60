#pragma once
// Where the bytes that stop the XML scanner inside a tag lie in 64 bytes of text, one bit
// a byte (bit i for byte i): the quotes that open and close attribute values, the ">"
// that ends the tag, and NUL (which no XML text holds, and which ends the scanned text).
// The scanner then finds the next one by counting zero bits instead of looking at every
// byte. With SSE2 (every x86-64 machine) sixteen bytes are compared at once; elsewhere
// the same mask is made byte by byte.
#include <cstdint>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define KESTRANE_BYTE_MASKS_SSE2 1
#endif

namespace kestrane::docx {

inline bool is_tag_stop(char c) { return c == '"' || c == '\'' || c == '>' || c == '\0'; }

// The mask of the 64 bytes at p, byte by byte.
inline std::uint64_t tag_stops_scalar(const char* p) {
    std::uint64_t m = 0;
    for (int i = 0; i < 64; ++i)
        if (is_tag_stop(p[i])) m |= std::uint64_t{1} << i;
    return m;
}

// The mask of the 64 bytes at p (all 64 must be readable).
inline std::uint64_t tag_stops(const char* p) {
#ifdef KESTRANE_BYTE_MASKS_SSE2
    const __m128i quot = _mm_set1_epi8('"'), apos = _mm_set1_epi8('\''), gt = _mm_set1_epi8('>');
    const __m128i zero = _mm_setzero_si128();
    auto part = [&](int k) -> std::uint64_t {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, quot), _mm_cmpeq_epi8(v, apos)),
                                         _mm_or_si128(_mm_cmpeq_epi8(v, gt), _mm_cmpeq_epi8(v, zero)));
        return static_cast<std::uint16_t>(_mm_movemask_epi8(hit));
    };
    const std::uint64_t m = part(0) | part(1) << 16 | part(2) << 32 | part(3) << 48;
    return m;
#else
    return tag_stops_scalar(p);
#endif
}

}  // namespace kestrane::docx
