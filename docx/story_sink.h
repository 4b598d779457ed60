#pragma once
// What a walk over a story hands on: paragraphs and the text segments within them.
#include <string_view>

#include <pugixml.hpp>

#include "docx/xml/namespaces.h"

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
    // An element in a paragraph that gives no text of its own, or a tab or break before
    // its segment: each child of a run other than w:t, w:rPr and w:fldChar, and each
    // element directly in a paragraph or inline container that the walk does not enter,
    // other than w:pPr. Never for what lies in a field's code. The text leaves these out; a sink that must know
    // where pictures, symbols or note references stand among the characters takes them.
    virtual void inline_element(pugi::xml_node node, const QName& name, const AttributeLookup& attributes,
                                bool in_run) {
        (void)node, (void)name, (void)attributes, (void)in_run;
    }
};

}  // namespace kestrane::docx
