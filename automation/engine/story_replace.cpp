#include "automation/engine/story_replace.h"

#include "automation/engine/paragraph_edit.h"

namespace kestrane::engine {

namespace {

// Finds the matches of each paragraph as the walk reads it, and keeps the paragraphs that
// have any. They are edited once the walk is over, since the walk's state may point into
// nodes that an edit removes.
class MatchingSink : public MatchSink {
public:
    struct Found {
        MatchParagraph paragraph;
        std::vector<ByteRange> matches;
    };

    explicit MatchingSink(StorySearch& search) : search_(search) {}

    const std::vector<Found>& found() const { return found_; }

protected:
    void paragraph(const MatchParagraph& p) override {
        search_.find_all(p.text, matches_);
        if (!matches_.empty()) found_.push_back({p, matches_});
    }

private:
    StorySearch& search_;
    std::vector<ByteRange> matches_;
    std::vector<Found> found_;
};

}  // namespace

void ParagraphReplacer::replace(const MatchParagraph& paragraph, const std::vector<ByteRange>& matches) {
    // From the last match to the first, so that earlier segments stay valid.
    for (auto it = matches.rbegin(); it != matches.rend(); ++it) {
        const auto& pieces = insert_.pieces(paragraph, it->first, it->second);
        if (revisions_) tracked_.replace_range(paragraph, it->first, it->second, pieces, *revisions_);
        else replace_range(paragraph, it->first, it->second, pieces);
    }
}

std::size_t replace_in_story(pugi::xml_node story, docx::StoryReader& reader, StorySearch& search,
                             const ReplacementText& replacement, RevisionMarks* revisions) {
    if (search.empty()) return 0;
    MatchingSink sink(search);
    reader.read(story, sink);
    ParagraphReplacer replacer(replacement, search.match_case(), revisions);
    std::size_t count = 0;
    for (const auto& [paragraph, matches] : sink.found()) {
        replacer.replace(paragraph, matches);
        count += matches.size();
    }
    return count;
}

}  // namespace kestrane::engine
