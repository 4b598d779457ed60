#pragma once
// Entity references a package's XML may hold: the five that XML predefines and character
// references. Any other is an entity of a document type definition, which a part may not
// have; readers that expanded it, kept it or escaped it would each tell a different text.
#include <string_view>

namespace kestrane::docx {

// Whether every "&" of UTF-8 (or ASCII) XML outside comments, CDATA sections and
// processing instructions opens "&lt;", "&gt;", "&amp;", "&apos;", "&quot;", or a
// character reference to a character XML allows.
bool only_predefined_references(std::string_view xml);

// The same for one text or attribute value as written, with no markup in it.
bool value_references_predefined(std::string_view raw);

}  // namespace kestrane::docx
