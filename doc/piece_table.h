#pragma once
// The piece table (the Clx in the table stream): which stretch of the WordDocument
// stream holds each stretch of the document's characters, and in which encoding.
#include <cstdint>
#include <string_view>
#include <vector>

#include "doc/fib.h"

namespace kestrane::doc {

struct Piece {
    std::uint32_t cp = 0;      // first character
    std::uint32_t cp_end = 0;  // one past the last
    std::uint32_t offset = 0;  // byte offset of the first character in the WordDocument stream
    bool compressed = false;   // one byte a character (code page 1252), else UTF-16LE
};

// Replaces pieces with those of the Clx at clx in table: damaged when it lies outside
// the stream or does not parse, or when its characters do not start at 0 and ascend.
Expected<void> read_pieces(std::string_view table, FcLcb clx, std::vector<Piece>& pieces);

}  // namespace kestrane::doc
