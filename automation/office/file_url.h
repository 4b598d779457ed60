#pragma once
// The file URL the office takes for a local path.
#include <filesystem>
#include <string>

namespace kestrane::office {

// The path's name read in the locale's encoding, as the office (which runs in the same
// locale) turns the URL back into the very same bytes; blanks, "#", "%" and Chinese
// names reach it as they are, under zh_CN.GBK as under zh_CN.UTF-8.
std::string file_url(const std::filesystem::path& absolute);

}  // namespace kestrane::office
