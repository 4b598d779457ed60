#pragma once
// Feeds the body of a main document part to the text rules straight from the XML
// scanner, without building a tree.
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "docx/xml/namespaces.h"
#include "docx/text_rules.h"
#include "docx/xml/xml_scanner.h"

namespace kestrane::docx {

class BodyScan : public ScanHandler {
public:
    // Call before each scan.
    void reset(StorySink& sink);
    // After a scan: whether the root element was a WordprocessingML w:document.
    bool root_is_document() const { return root_is_document_; }

    Interest start(std::string_view name, const std::vector<RawAttribute>& attributes) override;
    void end() override;
    void text(std::string_view piece) override;
    // A paragraph read whole (TextRules::paragraph_shape()).
    void whole(std::span<const WholeEvent> events, std::span<const RawAttribute> attributes) override;

private:
    enum class Frame : unsigned char { root, body, story };
    struct Level {
        std::size_t mark;
        Frame frame;
        std::string_view w_prefix;  // the element's prefix when it names WordprocessingML
    };
    QName resolve(std::string_view qualified);
    void leave(std::size_t mark);
    // Offers the scanner whole paragraphs where the rules read them by their shape and a
    // prefix is known to name WordprocessingML.
    void offer_whole();

    NamespaceScope scope_;
    // The namespace of the prefix met last; nearly every name of a body shares one.
    std::string_view prefix_;
    Ns prefix_ns_ = Ns::none;
    bool prefix_known_ = false;
    TextRules rules_;
    std::vector<Level> levels_;
    pugi::xml_node no_node_;  // a stream has no nodes to give the rules
    StorySink* sink_ = nullptr;
    bool root_is_document_ = false;
    bool body_seen_ = false;
};

}  // namespace kestrane::docx
