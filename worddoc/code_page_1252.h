#pragma once
// The characters of compressed pieces: one byte each, in Windows code page 1252.
#include <cstddef>
#include <cstdint>

namespace kestrane::worddoc {

// The Unicode character of a code page 1252 byte; the five bytes the code page leaves
// undefined stand for the control characters of the same value.
char16_t from_code_page_1252(std::uint8_t byte);

// The character at index i of a piece's bytes: a code page 1252 byte each when compressed,
// else 16-bit little-endian units.
inline char16_t piece_unit(const char* units, std::size_t i, bool compressed) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(units);
    return compressed ? from_code_page_1252(bytes[i]) : static_cast<char16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
}

}  // namespace kestrane::worddoc
