#pragma once
// The characters of compressed pieces: one byte each, in Windows code page 1252.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "docx/package/little_endian.h"

namespace kestrane::worddoc {

// The Unicode character of a code page 1252 byte; the five bytes the code page leaves
// undefined stand for the control characters of the same value.
char16_t from_code_page_1252(std::uint8_t byte);

// The character at index i of a piece's bytes: a code page 1252 byte each when compressed,
// else 16-bit little-endian units.
inline char16_t piece_unit(const char* units, std::size_t i, bool compressed) {
    if (compressed) return from_code_page_1252(static_cast<std::uint8_t>(units[i]));
    return static_cast<char16_t>(docx::get16(std::string_view(units + 2 * i, 2), 0));
}

}  // namespace kestrane::worddoc
