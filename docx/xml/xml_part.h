#pragma once
// One XML part of a package, parsed in place into a reused buffer.
#include <cstddef>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "docx/package/expected.h"

namespace kestrane::docx {

// Deeper element nesting than this is refused as damaged, so that recursive walks over
// a part can never exhaust the stack. Real documents stay far below it.
inline constexpr int kMaxXmlDepth = 256;

// Parse flags: whitespace-only text is kept when it is an element's only child (a w:t
// holding just a blank) and dropped between elements; line ends normalised as XML says.
inline constexpr unsigned kPartParseOptions = pugi::parse_default | pugi::parse_ws_pcdata_single;

class XmlPart {
public:
    // Parses bytes already in hand (taken over by the part), replacing what was loaded
    // before. Malformed XML, a document type declaration, an entity reference other than
    // the predefined ones and character references, or nesting deeper than kMaxXmlDepth
    // is damaged.
    Expected<void> load_bytes(std::string bytes, unsigned options = kPartParseOptions);
    // The buffer the part parses from: a caller may read a part straight into it, then
    // call parse_buffer(), reusing its capacity.
    std::string& buffer() { return buffer_; }
    Expected<void> parse_buffer(unsigned options = kPartParseOptions);

    pugi::xml_document& document() { return document_; }
    const pugi::xml_document& document() const { return document_; }
    pugi::xml_node root() const { return document_.document_element(); }

private:
    std::string buffer_;  // holds the text that the document's nodes point into
    pugi::xml_document document_;
};

// Whether any element lies deeper than max_depth below the document (the root is 1).
bool deeper_than(const pugi::xml_node& document, int max_depth);

}  // namespace kestrane::docx
