#pragma once
// The characters replacement matches over, in every backend that keeps its documents
// itself: a paragraph's text as the text model reads it, with one more position for each
// element that stands in the story as a character but gives no text (a symbol, a
// non-breaking or optional hyphen, a note reference, a picture, a field mark...), and
// breaks told apart by their kind. Each such position is one control byte that no
// document's text can hold, so no text of the document or of a find text can be taken
// for one.
namespace kestrane::automation {

inline constexpr char kObjectChar = '\x01';       // matched by nothing: never edited
inline constexpr char kSymbolChar = '\x02';       // a symbol character
inline constexpr char kLineBreakChar = '\n';      // a line break
inline constexpr char kPageBreakChar = '\x0C';    // a page break
inline constexpr char kColumnBreakChar = '\x0E';  // a column break
inline constexpr char kNoBreakHyphenChar = '\x1E';
inline constexpr char kSoftHyphenChar = '\x1F';

}  // namespace kestrane::automation
