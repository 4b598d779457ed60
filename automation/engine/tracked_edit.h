#pragma once
// Replacing a range of a paragraph as a tracked change: the found characters are cut out
// into runs of their own (keeping their run properties) inside a w:del, their text as
// w:delText, and the replacement follows in a w:ins, in a run with the first found run's
// properties. Other markup stays where it was.
#include <cstddef>
#include <vector>

#include <pugixml.hpp>

#include "automation/engine/match_paragraph.h"
#include "automation/engine/revision_marks.h"
#include "automation/engine/run_markup.h"

namespace kestrane::engine {

class TrackedEdit {
public:
    // As replace_range (paragraph_edit.h): ranges of one paragraph from the last to the
    // first; a range holding an object position is left alone.
    void replace_range(const MatchParagraph& paragraph, std::size_t begin, std::size_t end,
                       const std::vector<InsertPiece>& pieces, RevisionMarks& marks);

private:
    pugi::xml_document properties_;  // the first found run's w:rPr, kept through the cuts
};

}  // namespace kestrane::engine
