#pragma once
// Finding tags in XML text that a scan has already found well-formed: where a start tag
// or a whole element ends, and an element's name, as byte offsets into the text.
#include <cstddef>
#include <string_view>

namespace kestrane::docx {

inline constexpr std::size_t kNoTag = std::string_view::npos;

// Just past the ">" of the start tag opening at xml[at] == '<', quoted values minded.
std::size_t start_tag_end(std::string_view xml, std::size_t at);

// The qualified name of the element whose start tag opens at `at`.
std::string_view tag_name(std::string_view xml, std::size_t at);

// Just past the element whose start tag opens at `at`: past its end tag, or past the
// start tag itself when it closes itself. kNoTag when the text ends first.
std::size_t element_end(std::string_view xml, std::size_t at);

}  // namespace kestrane::docx
