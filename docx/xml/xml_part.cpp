#include "docx/xml/xml_part.h"

#include <utility>

#include "docx/xml/entity_references.h"
#include "docx/xml/xml_scanner.h"

namespace kestrane::docx {

bool deeper_than(const pugi::xml_node& document, int max_depth) {
    pugi::xml_node node = document.first_child();
    int depth = 1;
    while (node) {
        if (node.type() == pugi::node_element && depth > max_depth) return true;
        if (pugi::xml_node child = node.first_child()) {
            node = child;
            ++depth;
            continue;
        }
        while (node != document && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        if (node == document) break;
        node = node.next_sibling();
    }
    return false;
}

Expected<void> XmlPart::load_bytes(std::string bytes, unsigned options) {
    document_.reset();
    buffer_ = std::move(bytes);
    return parse_buffer(options);
}

namespace {

// Whether every text and attribute value of a part in another encoding than UTF-8 holds
// only allowed references: read once without decoding them (into a copy, converted to
// UTF-8 by the parser), so that each shows as written.
bool converted_references_predefined(const std::string& bytes, unsigned options) {
    pugi::xml_document raw;
    if (!raw.load_buffer(bytes.data(), bytes.size(), options & ~pugi::parse_escapes, pugi::encoding_auto))
        return false;
    struct Check : pugi::xml_tree_walker {
        bool ok = true;
        bool for_each(pugi::xml_node& node) override {
            if (node.type() == pugi::node_pcdata) ok = value_references_predefined(node.value());
            for (pugi::xml_attribute a = node.first_attribute(); ok && a; a = a.next_attribute())
                ok = value_references_predefined(a.value());
            return ok;
        }
    } check;
    raw.traverse(check);
    return check.ok;
}

bool has_document_type(const pugi::xml_document& document) {
    for (pugi::xml_node n = document.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_doctype) return true;
    return false;
}

}  // namespace

Expected<void> XmlPart::parse_buffer(unsigned options) {
    document_.reset();
    // The parser would keep an unknown reference as text, which writing the part back
    // would then escape; and it passes over a document type declaration unseen.
    const bool references_ok = scannable(buffer_) ? only_predefined_references(buffer_)
                                                  : converted_references_predefined(buffer_, options);
    if (!references_ok) return Reason::damaged;
    pugi::xml_parse_result result = document_.load_buffer_inplace(buffer_.data(), buffer_.size(),
                                                                  options | pugi::parse_doctype, pugi::encoding_auto);
    if (!result || !document_.document_element() || has_document_type(document_) ||
        deeper_than(document_, kMaxXmlDepth)) {
        document_.reset();
        return Reason::damaged;
    }
    return {};
}

}  // namespace kestrane::docx
