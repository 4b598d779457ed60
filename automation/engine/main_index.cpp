#include "automation/engine/main_index.h"

#include "docx/story_text.h"
#include "docx/xml/scan_tee.h"
#include "docx/xml/xml_part.h"
#include "automation/engine/match_paragraph.h"

namespace kestrane::engine {

// Stands between the scanner and the handlers to learn where each element starts (the
// scanner's names point into the bytes), and takes the paragraphs the text rules report.
class MainIndex::Recorder : public docx::ScanHandler, public docx::StorySink {
public:
    Recorder(MainIndex& index, const std::string& bytes, docx::ScanHandler& inner)
        : index_(index), bytes_(bytes), inner_(inner) {}

    bool positions_known() const { return positions_known_; }

    Interest start(std::string_view name, const std::vector<docx::RawAttribute>& attributes) override {
        if (name.data() <= bytes_.data() || name.data() > bytes_.data() + bytes_.size() || name.data()[-1] != '<')
            positions_known_ = false;
        current_ = static_cast<std::size_t>(name.data() - 1 - bytes_.data());
        Interest interest = inner_.start(name, attributes);
        if (interest == Interest::children) open_.push_back(current_);
        return interest;
    }
    void end() override {
        open_.pop_back();
        inner_.end();
    }
    void text(std::string_view piece) override { inner_.text(piece); }

    void begin_paragraph(pugi::xml_node) override {
        const std::size_t first = index_.ancestors_.size();
        index_.ancestors_.insert(index_.ancestors_.end(), open_.begin(), open_.end());
        const std::size_t text = index_.text_.size();
        index_.paragraphs_.push_back({current_, text, text, first, index_.ancestors_.size()});
    }
    void segment(pugi::xml_node node, docx::SegmentKind kind, std::string_view text) override {
        writer_.segment(index_.text_, nullptr, node, kind, text);
    }
    void inline_element(pugi::xml_node node, const docx::QName& name, const docx::AttributeLookup& attributes,
                        bool in_run) override {
        writer_.inline_element(index_.text_, nullptr, node, name, attributes, in_run);
    }
    void end_paragraph() override { index_.paragraphs_.back().text_end = index_.text_.size(); }

private:
    MainIndex& index_;
    const std::string& bytes_;
    docx::ScanHandler& inner_;
    MatchTextWriter writer_;
    std::vector<std::size_t> open_;
    std::size_t current_ = 0;
    bool positions_known_ = true;
};

docx::Expected<void> MainIndex::build(const std::string& bytes) {
    paragraphs_.clear();
    ancestors_.clear();
    text_.clear();
    docx::ScanTee tee(body_, sections_);
    Recorder recorder(*this, bytes, tee);
    body_.reset(recorder);
    sections_.reset();
    if (auto scanned = scanner_.scan(bytes, recorder, docx::kMaxXmlDepth); !scanned) return scanned;
    if (!body_.root_is_document()) return docx::Reason::not_docx;
    positions_known_ = recorder.positions_known();
    return {};
}

}  // namespace kestrane::engine
