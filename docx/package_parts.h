#pragma once
// What a package's relationships say: the relationships of a part, the main document part,
// and a part read and parsed as XML.
#include <string>
#include <string_view>
#include <vector>

#include "docx/package/expected.h"
#include "docx/package/package.h"
#include "docx/package/relationship.h"
#include "docx/xml/xml_part.h"

namespace kestrane::docx {

// The internal relationships of a part ("" for the package); external ones are left out.
// No relationships part means none; one that does not parse is damaged.
Expected<std::vector<Relationship>> relationships(const Package& package, std::string_view source_part);

// The main document part, through the package relationships. None is not_docx; one that
// names a part the archive lacks is damaged.
Expected<std::string> main_part_name(const Package& package);

// Reads and parses the part into xml, replacing what was loaded before. A missing part,
// malformed XML or nesting deeper than kMaxXmlDepth is damaged.
Expected<void> load_part(const Package& package, std::string_view part_name, XmlPart& xml,
                         unsigned options = kPartParseOptions);

}  // namespace kestrane::docx
