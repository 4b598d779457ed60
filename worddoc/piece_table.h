#pragma once
// The piece table (the Clx in the table stream): which stretch of the WordDocument
// stream holds each stretch of the document's characters, and in which encoding.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "worddoc/fib.h"

namespace kestrane::worddoc {

struct Piece {
    std::uint32_t cp = 0;      // first character
    std::uint32_t cp_end = 0;  // one past the last
    std::uint32_t offset = 0;  // byte offset of the first character in the WordDocument stream
    bool compressed = false;   // one byte a character (code page 1252), else UTF-16LE
    std::uint16_t prm = 0;     // property modifiers for the whole piece (a Prm)
    std::uint16_t flags = 0;   // the first 16 bits of its descriptor (a Pcd), kept on rewriting
};

// The property modifiers a piece's Prm gives, over the groups (Prcs) of the piece
// table: a group by its index, or one modifier of a short list, written into single.
// Empty when there are none; nothing when the index names no group.
std::optional<std::string_view> piece_properties(std::uint16_t prm, const std::vector<std::string_view>& groups,
                                                 std::array<char, 3>& single);

// Replaces pieces and groups with those of the Clx at clx in table: damaged when it lies
// outside the stream or does not parse, or when its characters do not start at 0 and
// ascend. The groups point into table.
Expected<void> read_pieces(std::string_view table, FcLcb clx, std::vector<Piece>& pieces,
                           std::vector<std::string_view>& groups);

}  // namespace kestrane::worddoc
