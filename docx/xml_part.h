#pragma once
// One XML part of a package, parsed in place into a reused buffer.
#include <cstddef>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "docx/expected.h"
#include "docx/package.h"

namespace kestrane::docx {

// Deeper element nesting than this is refused as damaged, so that recursive walks over
// a part can never exhaust the stack. Real documents stay far below it.
inline constexpr int kMaxXmlDepth = 256;

// Parse flags: whitespace-only text is kept when it is an element's only child (a w:t
// holding just a blank) and dropped between elements; line ends normalised as XML says.
inline constexpr unsigned kPartParseOptions = pugi::parse_default | pugi::parse_ws_pcdata_single;

class XmlPart {
public:
    // Reads and parses the part, replacing what was loaded before. Malformed XML or
    // nesting deeper than kMaxXmlDepth is damaged.
    Expected<void> load(const Package& package, std::string_view part_name,
                        unsigned options = kPartParseOptions);
    // The same from bytes already in hand (taken over by the part).
    Expected<void> load_bytes(std::string bytes, unsigned options = kPartParseOptions);

    pugi::xml_document& document() { return document_; }
    const pugi::xml_document& document() const { return document_; }
    pugi::xml_node root() const { return document_.document_element(); }

private:
    Expected<void> parse(unsigned options);

    std::string buffer_;  // holds the text that the document's nodes point into
    pugi::xml_document document_;
};

// Whether any element lies deeper than max_depth below the document (the root is 1).
bool deeper_than(const pugi::xml_node& document, int max_depth);

}  // namespace kestrane::docx
