#pragma once
// A field's text split at every full stop ".", empty pieces kept, nothing trimmed.
#include <string>
#include <string_view>
#include <vector>

namespace kestrane {

std::vector<std::string> split_pieces(std::string_view text);

}  // namespace kestrane
