#pragma once
// Where the header story's parts lie, by PlcfHdd: six note separators, then six parts for
// every section, then the guard mark that ends the story.
#include <cstdint>
#include <string_view>
#include <vector>

#include "worddoc/fib.h"

namespace kestrane::worddoc {

// The start of each part relative to the header story, and the story's end after the
// last (the guard mark counts as a part of its own). PlcfHdd's last position is
// undefined and left out. Empty when the story holds nothing but its guard mark, or
// nothing at all: no part can hold text then, whatever PlcfHdd says. Damaged when
// PlcfHdd lies outside the table stream or its positions descend or leave the story.
Expected<std::vector<std::uint32_t>> read_header_parts(std::string_view table, const Fib& fib);

}  // namespace kestrane::worddoc
