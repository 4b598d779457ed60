#pragma once
// What a walk over a story hands on: paragraphs and the text segments within them.
#include <string_view>

#include <pugixml.hpp>

namespace kestrane::docx {

enum class SegmentKind {
    text,        // node is a text (pcdata or cdata) child of a w:t
    tab,         // node is the w:tab or w:ptab element
    line_break,  // node is the w:br or w:cr element
};

// Receives the paragraphs of a story as the walk meets them. From the stream scan, which
// builds no tree, every node is null.
class StorySink {
public:
    virtual ~StorySink() = default;
    virtual void begin_paragraph(pugi::xml_node paragraph) = 0;
    virtual void segment(pugi::xml_node node, SegmentKind kind, std::string_view text) = 0;
    virtual void end_paragraph() = 0;
};

}  // namespace kestrane::docx
