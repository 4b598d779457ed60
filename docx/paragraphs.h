#pragma once
// A story's paragraphs as values: each with its text and the nodes that make it up, for
// code that matches over the text and then edits the nodes.
#include <cstddef>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "docx/story_text.h"

namespace kestrane::docx {

// One piece of a paragraph's text: text.substr(offset, length) came from node.
struct Segment {
    pugi::xml_node node;
    SegmentKind kind;
    std::size_t offset;
    std::size_t length;
};

struct Paragraph {
    pugi::xml_node element;  // the w:p
    std::string text;
    std::vector<Segment> segments;
};

std::vector<Paragraph> story_paragraphs(pugi::xml_node story, StoryReader& reader);
std::vector<Paragraph> story_paragraphs(pugi::xml_node story);

}  // namespace kestrane::docx
