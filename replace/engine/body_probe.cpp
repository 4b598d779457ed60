#include "replace/engine/body_probe.h"

#include "docx/story_text.h"
#include "docx/xml_part.h"

namespace kestrane::engine {

namespace {

class MatchProbe : public docx::StorySink {
public:
    MatchProbe(FoldedSearch& search, std::string& text, std::vector<ByteRange>& matches)
        : search_(search), text_(text), matches_(matches) {}

    void begin_paragraph(pugi::xml_node) override { text_.clear(); }
    void segment(pugi::xml_node, docx::SegmentKind, std::string_view text) override {
        if (!found_) text_ += text;
    }
    void end_paragraph() override {
        if (found_) return;
        search_.find_all(text_, matches_);
        found_ = !matches_.empty();
    }
    bool found() const { return found_; }

private:
    FoldedSearch& search_;
    std::string& text_;
    std::vector<ByteRange>& matches_;
    bool found_ = false;
};

}  // namespace

docx::Expected<bool> BodyProbe::has_match(const std::string& bytes, FoldedSearch& search) {
    MatchProbe probe(search, text_, matches_);
    scan_.reset(probe);
    if (auto scanned = scanner_.scan(bytes, scan_, docx::kMaxXmlDepth); !scanned) return scanned.reason();
    if (!scan_.root_is_document()) return docx::Reason::not_docx;
    return probe.found();
}

}  // namespace kestrane::engine
