#pragma once
// The comparison of a stored .doc with what it must read, for every backend that stores
// one: the stories as the reader reads them, headers and footers as the pages show them.
#include "worddoc/doc_reader.h"

namespace kestrane::worddoc {

// Whether the two read the same: the body, notes, comments and text boxes as they stand;
// of the headers and footers, the note separators as they stand and, for every section,
// each one that is shown (the odd-page ones always, the even-page ones with different odd
// and even pages, the first-page ones in a section with a title page), an empty one
// standing for the one of the section before, as the word processor shows it. The
// settings that decide what is shown must agree too.
bool same_stories(const DocStories& a, const DocStories& b);

}  // namespace kestrane::worddoc
