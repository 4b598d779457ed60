#pragma once
// The parts holding the first section's default header and footer. The first section
// ends at the first section break of the body in document order: a w:sectPr in a
// paragraph's properties, or else the body's own final w:sectPr.
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "docx/package/expected.h"
#include "docx/package/package.h"

namespace kestrane::docx {

struct FirstSectionParts {
    std::string header;  // part name, empty when the section has no default header
    std::string footer;  // the same for the footer
};

// A reference whose id is unknown, or whose part the package lacks, is damaged.
Expected<FirstSectionParts> first_section_parts(const Package& package, std::string_view main_part,
                                                pugi::xml_node body);

// The parts that the main part's relationships header_id and footer_id name (empty ids for
// none), with the same checks.
Expected<FirstSectionParts> section_parts_by_id(const Package& package, std::string_view main_part,
                                                std::string_view header_id, std::string_view footer_id);

// The first section's w:sectPr, or null when the body has none.
pugi::xml_node first_section_properties(pugi::xml_node body);

}  // namespace kestrane::docx
