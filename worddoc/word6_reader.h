#pragma once
// Locating in Word 6 and Word 95 documents: the same piece-table design as Word 97's,
// with a block (FIB) of fixed layout, every table in the WordDocument stream, 8-bit text
// in the document's code page (one or two bytes a character, each byte one position)
// and one-byte property modifiers (word6_sprm.h). The body's paragraphs are given by the
// same text model as Word 97's.
#include <functional>
#include <string_view>

#include "worddoc/body_text.h"
#include "worddoc/fib.h"

namespace kestrane::worddoc {

// The Windows code page of a Word 6/95 document's text, by the language its block names
// (lid) and its character set (chse: 256 for the Macintosh's).
unsigned word6_code_page(std::uint16_t lid, std::uint16_t chse);

// Calls each(text) for every body paragraph of a document whose WordDocument stream
// read_fib named old_word. old_word again for what this reader does not read (another
// block layout, an incomplete table of property pages, a code page the system cannot
// convert), encrypted when the block says so, damaged when its tables do not hold.
Expected<void> read_word6_body(std::string_view word_document, BodyText& text,
                               const std::function<void(std::string_view)>& each);

}  // namespace kestrane::worddoc
