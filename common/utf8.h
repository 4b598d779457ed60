#pragma once
// Reading and writing UTF-8 one code point at a time. An ill-formed sequence is read as
// its maximal subpart (Unicode's recommended practice, as ICU's U8_NEXT does): the bytes up
// to the first that cannot continue it, at least one.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kestrane {

// A code point, or -1 for an ill-formed sequence.
using CodePoint = std::int32_t;

inline constexpr CodePoint kReplacementChar = 0xFFFD;

// The code point at s[i] (i < length), i moved past it; -1 for an ill-formed sequence.
inline CodePoint next_code_point(const std::uint8_t* s, std::size_t& i, std::size_t length) {
    const std::uint8_t lead = s[i++];
    if (lead < 0x80) return lead;
    int trail;
    CodePoint c;
    std::uint8_t low = 0x80, high = 0xBF;  // the range of the first trail byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        trail = 1, c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        trail = 2, c = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        trail = 3, c = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing beyond U+10FFFF
    } else {
        return -1;
    }
    for (int k = 0; k < trail; ++k, low = 0x80, high = 0xBF) {
        if (i >= length || s[i] < low || s[i] > high) return -1;
        c = (c << 6) | (s[i++] & 0x3F);
    }
    return c;
}

// Calls each(c, byte offset) for every code point; an ill-formed sequence reads as U+FFFD.
template <class Each>
void each_code_point(std::string_view text, Each&& each) {
    const auto* s = reinterpret_cast<const std::uint8_t*>(text.data());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        const CodePoint c = next_code_point(s, i, text.size());
        each(c < 0 ? kReplacementChar : c, start);
    }
}

// Appends a valid code point (not a surrogate, at most U+10FFFF).
inline void append_utf8(std::string& out, CodePoint c) {
    const auto u = static_cast<std::uint32_t>(c);
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (u >> 18));
        out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
}

}  // namespace kestrane
