#pragma once
// Part names inside a package: zip entry names without a leading "/", such as
// "word/document.xml". The package itself is the source "" of _rels/.rels.
#include <string>
#include <string_view>

namespace kestrane::docx {

// Whether two part names name the same part: part names compare without regard to ASCII
// case.
bool same_part_name(std::string_view a, std::string_view b);

// The relationships part of a part: "word/document.xml" -> "word/_rels/document.xml.rels",
// "" (the package) -> "_rels/.rels".
std::string relationships_part_name(std::string_view source_part);

// A relationship target as a part name: relative targets against the source part's
// folder, "/..." from the package root; "." and ".." resolved, a "#fragment" dropped.
// Empty when the target climbs above the root.
std::string resolve_target(std::string_view source_part, std::string_view target);

}  // namespace kestrane::docx
