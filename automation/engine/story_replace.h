#pragma once
// Replace-all over one story (w:body, w:hdr or w:ftr) of a parsed part.
#include <cstddef>
#include <vector>

#include <pugixml.hpp>

#include "docx/story_text.h"
#include "automation/engine/match_insert.h"
#include "automation/engine/match_paragraph.h"
#include "automation/find_codes/replacement_text.h"
#include "automation/engine/revision_marks.h"
#include "automation/find_codes/story_search.h"
#include "automation/engine/tracked_edit.h"

namespace kestrane::engine {

using namespace automation;  // the matching rules every backend shares

// Edits the matches of paragraphs: as plain edits, or as tracked changes when given the
// marks to record them with.
class ParagraphReplacer {
public:
    ParagraphReplacer(const ReplacementText& replacement, bool match_case, RevisionMarks* revisions)
        : insert_(replacement, match_case), revisions_(revisions) {}

    // Replaces the given matches of one paragraph's match text (left to right, none
    // overlapping).
    void replace(const MatchParagraph& paragraph, const std::vector<ByteRange>& matches);

private:
    MatchInsert insert_;
    RevisionMarks* revisions_;
    TrackedEdit tracked_;
};

// Every occurrence in every paragraph of the story's match text, each paragraph on its
// own (a match never crosses a paragraph's end); the text put in is not searched again.
// Tracked changes when revisions is given. Returns how many were replaced.
std::size_t replace_in_story(pugi::xml_node story, docx::StoryReader& reader, StorySearch& search,
                             const ReplacementText& replacement, RevisionMarks* revisions = nullptr);

}  // namespace kestrane::engine
