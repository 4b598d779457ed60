#pragma once
// The file information block at the start of the WordDocument stream: the version,
// the flags that decide whether the text can be read, the length of the body text and
// where the tables this reader needs lie in the table stream.
#include <cstdint>
#include <string_view>

#include "docx/package/expected.h"

namespace kestrane::worddoc {

using docx::Expected;
using docx::Reason;

// The earliest version of the block that Word 97 and every later version write.
inline constexpr std::uint16_t kWord97Version = 193;

// A structure in the table stream: its offset and length in bytes.
struct FcLcb {
    std::uint32_t fc = 0;
    std::uint32_t lcb = 0;
};

struct Fib {
    std::uint16_t version = 0;
    bool table_one = false;         // the table stream is "1Table", else "0Table"
    std::uint32_t body_length = 0;  // characters of the body story, from the text's start
    // Characters of the stories after the body, in the order they follow it: footnotes,
    // headers and footers, comments, endnotes, text boxes, header text boxes.
    std::uint32_t footnote_length = 0;
    std::uint32_t header_length = 0;
    std::uint32_t comment_length = 0;
    std::uint32_t endnote_length = 0;
    std::uint32_t textbox_length = 0;
    std::uint32_t header_textbox_length = 0;
    FcLcb headers;                  // PlcfHdd: where each header or footer story starts
    FcLcb dop;                      // the document properties
    FcLcb piece_table;              // the Clx
    FcLcb sections;                 // PlcfSed
    FcLcb character_pages;          // PlcBteChpx
    FcLcb paragraph_pages;          // PlcBtePapx
    // Where the block's 32-bit values and offset/length pairs lie in the stream, and how
    // many pairs it has: for writing them back.
    std::uint32_t longs_at = 0;
    std::uint32_t pairs_at = 0;
    std::uint32_t pair_count = 0;
};

// Reads the block: damaged when it is cut short or not one, old_word for Word 6 and 95
// (their own block, or this one with an earlier version),
// encrypted when its flag says so.
Expected<Fib> read_fib(std::string_view word_document);

}  // namespace kestrane::worddoc
