#pragma once
// Bounds-checked access to the bytes of a stream: every offset and length read from a
// document is tested against the buffer before anything is read through it.
#include <cstdint>
#include <optional>
#include <string_view>

#include "docx/package/little_endian.h"

namespace kestrane::worddoc {

// Whether n bytes from at lie inside bytes (no overflow for any at and n).
inline bool fits(std::string_view bytes, std::uint64_t at, std::uint64_t n) {
    return at <= bytes.size() && n <= bytes.size() - at;
}

// The n bytes from at, or nothing when they do not lie inside bytes.
inline std::optional<std::string_view> slice(std::string_view bytes, std::uint64_t at, std::uint64_t n) {
    if (!fits(bytes, at, n)) return std::nullopt;
    return bytes.substr(static_cast<std::size_t>(at), static_cast<std::size_t>(n));
}

inline std::uint8_t byte_at(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint8_t>(bytes[at]);
}

using docx::get16;
using docx::get32;

}  // namespace kestrane::worddoc
