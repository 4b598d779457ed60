#pragma once
// Small helpers shared by the writers of the corpus parts.
#include <string>
#include <string_view>

namespace kestrane::bench {

// The XML declaration every part starts with.
inline constexpr std::string_view xml_declaration =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";

// The namespace declarations a word processor puts on the root of the document, header and
// footer parts, with the extensions it marks as ignorable.
extern const std::string_view story_namespaces;

// Text with &, < and > escaped, for element content and attribute values alike.
void append_escaped(std::string& out, std::string_view text);

// Eight upper-case hex digits, as in revision ids and paragraph ids.
std::string hex8(unsigned long value);

}  // namespace kestrane::bench
