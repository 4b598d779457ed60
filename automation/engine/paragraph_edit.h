#pragma once
// Replacing a range of a paragraph's match text through the nodes that produced it, so
// that the rest of the paragraph's markup stays as it was.
#include <cstddef>
#include <vector>

#include "automation/engine/match_paragraph.h"
#include "automation/engine/run_markup.h"

namespace kestrane::engine {

// Replaces paragraph.text[begin, end) (begin < end) by the pieces. They go where the
// range's first character was, taking that run's formatting; the rest of the range is cut
// from its nodes (text cut, tabs, breaks, symbols and hyphens removed), and runs left
// holding nothing but their properties are removed. A range holding an object position
// is left alone: no search matches one. Each edit keeps the segments before `begin`
// valid, so several ranges of one paragraph are replaced from the last to the first.
void replace_range(const MatchParagraph& paragraph, std::size_t begin, std::size_t end,
                   const std::vector<InsertPiece>& pieces);

// The segments that text[begin, end) covers, in order; empty when one is an object.
std::vector<const MatchSegment*> covered_segments(const MatchParagraph& paragraph, std::size_t begin,
                                                  std::size_t end);

}  // namespace kestrane::engine
