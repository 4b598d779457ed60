#pragma once
// Opening a zip archive for changing by native path (platform-dependent like reading).
#include <filesystem>

struct zip;

namespace kestrane::docx {

// nullptr when the archive cannot be opened for writing.
zip* open_zip_writable(const std::filesystem::path& path);

}  // namespace kestrane::docx
