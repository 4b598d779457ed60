#pragma once
// The file URL the office takes for a local path.
#include <filesystem>
#include <string>

namespace kestrane::office {

// "file://" and the absolute path's bytes, each byte but the unreserved ones and the
// separators escaped, so that blanks, "#", "%" and Chinese names reach the office as
// they are.
std::string file_url(const std::filesystem::path& absolute);

}  // namespace kestrane::office
