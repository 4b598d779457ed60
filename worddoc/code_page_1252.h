#pragma once
// The characters of compressed pieces: one byte each, in Windows code page 1252.
#include <cstdint>

namespace kestrane::worddoc {

// The Unicode character of a code page 1252 byte; the five bytes the code page leaves
// undefined stand for the control characters of the same value.
char16_t from_code_page_1252(std::uint8_t byte);

}  // namespace kestrane::worddoc
