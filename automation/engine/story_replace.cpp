#include "automation/engine/story_replace.h"

#include <vector>

#include "docx/paragraphs.h"
#include "docx/text_edit.h"

namespace kestrane::engine {

namespace {

// Finds the matches of each paragraph as the walk reads it, and keeps the paragraphs that
// have any. They are edited once the walk is over, since the walk's state may point into
// nodes that an edit removes.
class MatchingSink : public docx::StorySink {
public:
    struct Found {
        docx::Paragraph paragraph;
        std::vector<ByteRange> matches;
    };

    explicit MatchingSink(FoldedSearch& search) : search_(search) {}

    void begin_paragraph(pugi::xml_node paragraph) override {
        current_.element = paragraph;
        current_.text.clear();
        current_.segments.clear();
    }
    void segment(pugi::xml_node node, docx::SegmentKind kind, std::string_view text) override {
        current_.segments.push_back({node, kind, current_.text.size(), text.size()});
        current_.text += text;
    }
    void end_paragraph() override {
        search_.find_all(current_.text, matches_);
        if (!matches_.empty()) found_.push_back({current_, matches_});
    }

    const std::vector<Found>& found() const { return found_; }

private:
    FoldedSearch& search_;
    docx::Paragraph current_;
    std::vector<ByteRange> matches_;
    std::vector<Found> found_;
};

}  // namespace

std::size_t replace_in_story(pugi::xml_node story, docx::StoryReader& reader,
                             FoldedSearch& search, std::string_view replacement) {
    if (search.empty()) return 0;
    MatchingSink sink(search);
    reader.read(story, sink);
    std::size_t count = 0;
    for (const auto& [paragraph, matches] : sink.found()) {
        replace_in_paragraph(paragraph, matches, replacement);
        count += matches.size();
    }
    return count;
}

void replace_in_paragraph(const docx::Paragraph& paragraph, const std::vector<ByteRange>& matches,
                          std::string_view replacement) {
    // From the last match to the first, so that earlier segments stay valid.
    for (auto it = matches.rbegin(); it != matches.rend(); ++it)
        docx::replace_range(paragraph, it->first, it->second, replacement);
}

}  // namespace kestrane::engine
