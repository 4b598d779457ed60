#pragma once
// Replacing characters of a Word 97-2003 document as Word's fast save does: the new text
// appended to the WordDocument stream, the piece table split around the old text and
// pointed at the new, every structure counted in character positions shifted by the
// change in length, caches Word rebuilds emptied, every other stream kept byte for byte.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "docx/package/expected.h"

namespace kestrane::worddoc {

// One replacement: the characters [begin, end) of the document's character positions
// (the space the FIB lays out: main text, then footnotes, headers, comments, endnotes,
// text boxes, header text boxes) become text (UTF-16; may be empty; begin == end inserts).
// The text holds no paragraph, cell or section mark.
struct TextEdit {
    std::uint32_t begin = 0;
    std::uint32_t end = 0;
    std::u16string text;
};

// The file's new bytes with every edit applied (edits sorted by begin, not overlapping;
// the file itself when no edit changes a character), or why the document cannot be
// edited so: encrypted, old_word, not_doc and damaged as the reader names them;
// doc_structure_kept when it holds a structure whose positions this editor does not
// shift, or for edits it does not make.
docx::Expected<std::string> edit_document(std::string_view file, const std::vector<TextEdit>& edits);

// The same for a file whose WordDocument and table streams were read out of it already
// (DocReader::streams_of), which saves opening the compound file again.
docx::Expected<std::string> edit_document(std::string_view file, std::string_view word_document, std::string_view table,
                                          const std::vector<TextEdit>& edits);

// The same; for doc_structure_kept, detail names the structure or the edit (in English,
// for tests and the bench), else it is emptied.
docx::Expected<std::string> edit_document_detailed(std::string_view file, const std::vector<TextEdit>& edits,
                                                   std::string& detail);

}  // namespace kestrane::worddoc
