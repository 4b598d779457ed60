#pragma once
// What one streaming scan of a main document part tells, without building its tree: each
// body paragraph's match text (story_characters.h; by the same text rules as the tree), where the paragraph starts
// and the start of every element around it, and the first section's header and footer
// references.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "docx/body_scan.h"
#include "docx/package/expected.h"
#include "docx/section_scan.h"
#include "docx/xml/xml_scanner.h"

namespace kestrane::engine {

struct IndexedParagraph {
    std::size_t start;                            // offset of the w:p start tag
    std::size_t text_begin, text_end;             // its text in MainIndex::text()
    std::size_t ancestors_begin, ancestors_end;   // its enclosing elements in ancestors()
};

class MainIndex {
public:
    // bytes must be docx::scannable and outlive the index's use. Malformed XML is damaged,
    // a root that is not a w:document not_docx.
    docx::Expected<void> build(const std::string& bytes);

    const std::vector<IndexedParagraph>& paragraphs() const { return paragraphs_; }
    std::string_view text(const IndexedParagraph& p) const {
        return std::string_view(text_).substr(p.text_begin, p.text_end - p.text_begin);
    }
    // Start tag offsets of the elements around a paragraph, outermost (w:document) first.
    std::vector<std::size_t> ancestors(const IndexedParagraph& p) const {
        return {ancestors_.begin() + p.ancestors_begin, ancestors_.begin() + p.ancestors_end};
    }
    const docx::SectionScan& sections() const { return sections_; }
    // Whether every start offset is known: they come from the scanner's names, which point
    // into the bytes. Without them no paragraph can be found again.
    bool positions_known() const { return positions_known_; }

private:
    class Recorder;
    friend class Recorder;

    docx::XmlScanner scanner_;
    docx::BodyScan body_;
    docx::SectionScan sections_;
    std::vector<IndexedParagraph> paragraphs_;
    std::vector<std::size_t> ancestors_;
    std::string text_;
    bool positions_known_ = false;
};

}  // namespace kestrane::engine
