#pragma once
// The text model of a story (w:body, w:hdr, w:ftr): which paragraphs it has, in document
// order, and what visible text each holds. The rules live in TextRules (text_rules.h);
// the tree walk below and the stream scan of BodyScan (body_scan.h) both feed them, so
// locating and replacement always see the same paragraphs and the same text (replacement
// also takes the elements that stand for characters without text, story_sink.h).
//
// Paragraphs: every w:p, also inside tables (nested too), content controls, custom XML,
// tracked insertions and moves and the first mc:Choice; not inside text boxes or
// mc:Fallback. Text: w:t in order, w:tab and w:ptab as "\t", w:br and w:cr as "\n",
// read through hyperlinks, simple fields, field results, smart tags, content controls
// and bidi wrappers; deleted or moved-away runs, field codes (w:instrText, and anything
// between a complex field's begin and separate), w:delText and text boxes left out.
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "docx/xml/namespaces.h"
#include "docx/story_sink.h"
#include "docx/text_rules.h"

namespace kestrane::docx {

// Walks the tree of a story through the text rules; keep one to reuse its buffers.
class StoryReader {
public:
    void read(pugi::xml_node story, StorySink& sink);

private:
    void children(pugi::xml_node element);

    NamespaceScope scope_;
    TextRules rules_;
};

}  // namespace kestrane::docx
