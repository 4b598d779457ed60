/*
 * Collects a story's paragraphs by running a StoryReader with a sink. The sink opens a Paragraph
 * on each begin_paragraph, then appends each segment's text and records where in that text the
 * segment starts. The second overload builds a fresh reader for each call.
 */
#include "docx/paragraphs.h"

namespace kestrane::docx {

namespace {

class ParagraphCollector : public StorySink {
public:
    explicit ParagraphCollector(std::vector<Paragraph>& out) : out_(out) {}

    void begin_paragraph(pugi::xml_node paragraph) override { out_.push_back({paragraph, {}, {}}); }
    void segment(pugi::xml_node node, SegmentKind kind, std::string_view text) override {
        // This relies on segment arriving only after begin_paragraph; otherwise back() would be
        // called on an empty vector.
        Paragraph& p = out_.back();
        // The offset is the text length before appending. For example, after "ab" a tab segment
        // gets offset 2 and length 1.
        p.segments.push_back({node, kind, p.text.size(), text.size()});
        p.text += text;
    }
    void end_paragraph() override {}

private:
    std::vector<Paragraph>& out_;
};

}  // namespace

std::vector<Paragraph> story_paragraphs(pugi::xml_node story, StoryReader& reader) {
    std::vector<Paragraph> out;
    ParagraphCollector collector(out);
    reader.read(story, collector);
    return out;
}

std::vector<Paragraph> story_paragraphs(pugi::xml_node story) {
    StoryReader reader;
    return story_paragraphs(story, reader);
}

}  // namespace kestrane::docx
