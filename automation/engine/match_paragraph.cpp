#include "automation/engine/match_paragraph.h"

namespace kestrane::engine {

PositionKind position_kind(char position) {
    switch (position) {
        case kSymbolChar: return PositionKind::symbol;
        case kNoBreakHyphenChar: return PositionKind::no_break_hyphen;
        case kSoftHyphenChar: return PositionKind::soft_hyphen;
        default: return PositionKind::object;
    }
}

namespace {

class Collector : public MatchSink {
public:
    explicit Collector(std::vector<MatchParagraph>& out) : out_(out) {}

protected:
    void paragraph(const MatchParagraph& p) override { out_.push_back(p); }

private:
    std::vector<MatchParagraph>& out_;
};

}  // namespace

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
