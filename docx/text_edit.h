#pragma once
// Editing a paragraph's text through the nodes that produced it (the text model of
// paragraphs.h), so that the rest of the paragraph's markup stays as it was.
#include <cstddef>
#include <string_view>

#include "docx/paragraphs.h"

namespace kestrane::docx {

// Replaces paragraph.text[begin, end) (begin < end) by replacement. The new text goes where
// the range's first character was, taking that run's formatting; the rest of the range is
// cut from its nodes, and runs left holding nothing but their properties are removed.
// Each edit keeps the segments before `begin` valid, so several ranges of one paragraph
// are replaced from the last to the first.
void replace_range(const Paragraph& paragraph, std::size_t begin, std::size_t end,
                   std::string_view replacement);

}  // namespace kestrane::docx
