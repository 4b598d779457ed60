#pragma once
// Replace-all over one story (w:body, w:hdr or w:ftr) of a parsed part.
#include <cstddef>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "docx/paragraphs.h"
#include "docx/story_text.h"
#include "automation/engine/folded_search.h"

namespace kestrane::engine {

// Every occurrence in every paragraph of the story's text model, each paragraph on its own
// (a match never crosses a paragraph's end); the text put in is not searched again.
// Returns how many were replaced.
std::size_t replace_in_story(pugi::xml_node story, docx::StoryReader& reader,
                             FoldedSearch& search, std::string_view replacement);

// Replaces the given matches of one paragraph's text (left to right, none overlapping).
void replace_in_paragraph(const docx::Paragraph& paragraph, const std::vector<ByteRange>& matches,
                          std::string_view replacement);

}  // namespace kestrane::engine
