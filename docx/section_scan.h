#pragma once
// The first section's default header and footer references, found by streaming over a
// main document part, by the rule of first_section_rule.h.
#include <string>
#include <string_view>
#include <vector>

#include "docx/first_section_rule.h"
#include "docx/xml/namespaces.h"
#include "docx/xml/xml_scanner.h"

namespace kestrane::docx {

class SectionScan : public ScanHandler {
public:
    // Call before each scan.
    void reset();
    // After a scan: the relationship ids, empty for none.
    const std::string& header_id() const { return chosen().ids.header; }
    const std::string& footer_id() const { return chosen().ids.footer; }
    // An id written with character references is not decoded here; the tree can tell.
    bool undecoded() const { return chosen().undecoded; }

    Interest start(std::string_view name, const std::vector<RawAttribute>& attributes) override;
    void end() override;
    void text(std::string_view) override {}

private:
    enum class Frame : unsigned char { root, body, block, paragraph, properties, alternate, choice, section };
    struct Level {
        std::size_t mark;
        Frame frame;
        bool choice_seen = false;  // of an mc:AlternateContent: only its first mc:Choice counts
    };
    struct References {
        SectionReferences ids;
        bool undecoded = false;
    };
    const References& chosen() const { return found_ ? paragraph_ : body_; }
    void reference(QName name, const std::vector<RawAttribute>& attributes);

    NamespaceScope scope_;
    std::vector<Level> levels_;
    References paragraph_;  // of the first paragraph that ends a section
    References body_;       // of the body's last own w:sectPr
    References* filling_ = nullptr;
    bool body_seen_ = false;
    bool found_ = false;
};

}  // namespace kestrane::docx
