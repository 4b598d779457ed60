#pragma once
// The main document part of a package and its body.
#include <string>

#include <pugixml.hpp>

#include "docx/package/expected.h"
#include "docx/package/package.h"
#include "docx/xml/xml_part.h"

namespace kestrane::docx {

// Loads the main document part into part and gives its name. A main part whose root is
// not a WordprocessingML w:document is not_docx.
Expected<std::string> load_main_document(const Package& package, XmlPart& part);

// Whether the part's root is a WordprocessingML w:document.
bool root_is_document(const XmlPart& part);

// The w:body of a loaded main document; null when it has none.
pugi::xml_node body_of(const XmlPart& part);

}  // namespace kestrane::docx
