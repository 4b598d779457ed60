#pragma once
// A paragraph as replacement matches over it: its match text (story_characters.h) and,
// for each position, the node that made it, so that matches can be turned into edits.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "docx/story_sink.h"
#include "docx/story_text.h"
#include "automation/engine/story_characters.h"

namespace kestrane::engine {

enum class PositionKind { text, tab, line_break, symbol, no_break_hyphen, soft_hyphen, object };

// text.substr(offset, length) came from node: a text node (pcdata or cdata child of a
// w:t) for text, else the element itself (one byte).
struct MatchSegment {
    pugi::xml_node node;
    PositionKind kind;
    std::size_t offset;
    std::size_t length;
};

// The kind of a position that story_character() gave.
PositionKind position_kind(char position);

struct MatchParagraph {
    pugi::xml_node element;  // the w:p
    std::string text;
    std::vector<MatchSegment> segments;
};

// Turns what the walk hands a sink into match text; segments may be null where only the
// text is wanted (the streaming index, which has no nodes). Inline: it runs for every
// element of every paragraph.
class MatchTextWriter {
public:
    void segment(std::string& text, std::vector<MatchSegment>* segments, pugi::xml_node node,
                 docx::SegmentKind kind, std::string_view piece) {
        PositionKind position = PositionKind::text;
        if (kind == docx::SegmentKind::tab) {
            position = PositionKind::tab;
        } else if (kind == docx::SegmentKind::line_break) {
            position = PositionKind::line_break;
            piece = std::string_view(&pending_break_, 1);
        }
        if (segments) segments->push_back({node, position, text.size(), piece.size()});
        text += piece;
        pending_break_ = kLineBreakChar;
    }

    void inline_element(std::string& text, std::vector<MatchSegment>* segments, pugi::xml_node node,
                        const docx::QName& name, const docx::AttributeLookup& attributes, bool in_run) {
        if (in_run && name.ns == docx::Ns::w && name.local == "br") {
            pending_break_ = break_character(attributes);
            return;
        }
        const char position = story_character(name, in_run);
        if (position == 0) return;
        if (segments) segments->push_back({node, position_kind(position), text.size(), 1});
        text += position;
    }

private:
    char pending_break_ = kLineBreakChar;  // the kind of the break whose segment comes next
};

// A sink that gathers each paragraph's match text and segments and hands it on complete.
class MatchSink : public docx::StorySink {
public:
    void begin_paragraph(pugi::xml_node paragraph) override;
    void segment(pugi::xml_node node, docx::SegmentKind kind, std::string_view text) override;
    void inline_element(pugi::xml_node node, const docx::QName& name, const docx::AttributeLookup& attributes,
                        bool in_run) override;
    void end_paragraph() override { paragraph(current_); }

protected:
    virtual void paragraph(const MatchParagraph& paragraph) = 0;

private:
    MatchParagraph current_;
    MatchTextWriter writer_;
};

// Every paragraph of the story, in order.
std::vector<MatchParagraph> match_paragraphs(pugi::xml_node story, docx::StoryReader& reader);

}  // namespace kestrane::engine
