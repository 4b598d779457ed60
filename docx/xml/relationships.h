#pragma once
// The XML of a relationships part, read into a list of internal relationships.
#include <string>
#include <string_view>
#include <vector>

#include "docx/package/expected.h"
#include "docx/package/relationship.h"

namespace kestrane::docx {

// Targets are resolved against source_part; TargetMode="External" entries and entries
// whose target climbs out of the package are left out. XML that does not parse is damaged.
Expected<std::vector<Relationship>> parse_relationships(std::string bytes, std::string_view source_part);

}  // namespace kestrane::docx
