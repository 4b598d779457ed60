#pragma once
// The characters replacement matches over: a paragraph's text as the text model reads it,
// with one more position for each element that stands in the story as a character but
// gives no text (a symbol, a non-breaking or optional hyphen, a note reference, a picture,
// a comment reference, a math zone...), and breaks told apart by their kind. Each such
// position is one control byte that XML text can never hold, so no text of the document
// or of a find text can be taken for one.
#include <string_view>

#include "docx/xml/namespaces.h"

namespace kestrane::engine {

inline constexpr char kObjectChar = '\x01';       // matched by nothing: never edited
inline constexpr char kSymbolChar = '\x02';       // w:sym
inline constexpr char kLineBreakChar = '\n';      // w:br of no kind or textWrapping, w:cr
inline constexpr char kPageBreakChar = '\x0C';    // w:br w:type="page"
inline constexpr char kColumnBreakChar = '\x0E';  // w:br w:type="column"
inline constexpr char kNoBreakHyphenChar = '\x1E';
inline constexpr char kSoftHyphenChar = '\x1F';

// The position an element given by the walk (docx::StorySink::inline_element) takes: one
// of the characters above, or 0 for markup that holds no character (run properties,
// bookmarks, proofing marks, deleted runs, tabs and breaks, which come as segments).
char story_character(const docx::QName& name, bool in_run);

// The character a break element stands for, by its w:type.
char break_character(const docx::AttributeLookup& attributes);

}  // namespace kestrane::engine
