#include "automation/engine/match_paragraph.h"

#include "automation/engine/story_characters.h"

namespace kestrane::engine {

namespace {

PositionKind kind_of(char position) {
    switch (position) {
        case kSymbolChar: return PositionKind::symbol;
        case kNoBreakHyphenChar: return PositionKind::no_break_hyphen;
        case kSoftHyphenChar: return PositionKind::soft_hyphen;
        default: return PositionKind::object;
    }
}

class Collector : public MatchSink {
public:
    explicit Collector(std::vector<MatchParagraph>& out) : out_(out) {}

protected:
    void paragraph(const MatchParagraph& p) override { out_.push_back(p); }

private:
    std::vector<MatchParagraph>& out_;
};

}  // namespace

void MatchTextWriter::segment(std::string& text, std::vector<MatchSegment>* segments, pugi::xml_node node,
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

void MatchTextWriter::inline_element(std::string& text, std::vector<MatchSegment>* segments, pugi::xml_node node,
                                     const docx::QName& name, const docx::AttributeLookup& attributes, bool in_run) {
    if (in_run && name.ns == docx::Ns::w && name.local == "br") {
        pending_break_ = break_character(attributes);
        return;
    }
    const char position = story_character(name, in_run);
    if (position == 0) return;
    if (segments) segments->push_back({node, kind_of(position), text.size(), 1});
    text += position;
}

void MatchSink::begin_paragraph(pugi::xml_node paragraph) {
    current_.element = paragraph;
    current_.text.clear();
    current_.segments.clear();
}

void MatchSink::segment(pugi::xml_node node, docx::SegmentKind kind, std::string_view text) {
    writer_.segment(current_.text, &current_.segments, node, kind, text);
}

void MatchSink::inline_element(pugi::xml_node node, const docx::QName& name, const docx::AttributeLookup& attributes,
                               bool in_run) {
    writer_.inline_element(current_.text, &current_.segments, node, name, attributes, in_run);
}

std::vector<MatchParagraph> match_paragraphs(pugi::xml_node story, docx::StoryReader& reader) {
    std::vector<MatchParagraph> out;
    Collector collector(out);
    reader.read(story, collector);
    return out;
}

}  // namespace kestrane::engine
