#pragma once
// The positions of a .docx paragraph's match text (match_characters.h) that its elements
// take: a symbol (w:sym), a non-breaking or optional hyphen, a note reference, a picture,
// a comment reference, a math zone..., and breaks told apart by their w:type.
#include <string_view>

#include "automation/find_codes/match_characters.h"
#include "docx/xml/namespaces.h"

namespace kestrane::engine {

using namespace automation;

// The position an element given by the walk (docx::StorySink::inline_element) takes: one
// of match_characters.h's characters, or 0 for markup that holds no character (run properties,
// bookmarks, proofing marks, deleted runs, tabs and breaks, which come as segments).
char story_character(const docx::QName& name, bool in_run);

// The character a break element stands for, by its w:type.
char break_character(const docx::AttributeLookup& attributes);

}  // namespace kestrane::engine
