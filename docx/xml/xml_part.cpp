#include "docx/xml/xml_part.h"

#include <utility>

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

Expected<void> XmlPart::parse_buffer(unsigned options) {
    document_.reset();
    pugi::xml_parse_result result =
        document_.load_buffer_inplace(buffer_.data(), buffer_.size(), options, pugi::encoding_auto);
    if (!result || !document_.document_element() || deeper_than(document_, kMaxXmlDepth)) {
        document_.reset();
        return Reason::damaged;
    }
    return {};
}

}  // namespace kestrane::docx
