#pragma once
// Parsing and writing back the XML parts the engine changes, keeping what it does not
// change: the declaration, comments and processing instructions are read and written
// again; nothing is indented or reformatted.
#include <string>

#include <pugixml.hpp>

#include "docx/xml/xml_part.h"

namespace kestrane::engine {

// The reader's own options (so the text model is the same), keeping the markup around.
inline constexpr unsigned kEditParseOptions =
    docx::kPartParseOptions | pugi::parse_declaration | pugi::parse_comments | pugi::parse_pi;

// The document as UTF-8 bytes into out (replaced; its capacity reused), its declaration
// (if any) saying so.
void serialise_part(pugi::xml_document& document, std::string& out);

}  // namespace kestrane::engine
