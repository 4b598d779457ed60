#pragma once
// Opening a zip archive read-only by native path, the one platform-dependent call.
#include <filesystem>
#include <string>

#include "docx/package/expected.h"

struct zip;

namespace kestrane::docx {

Expected<zip*> open_zip_read_only(const std::filesystem::path& path);

// The same over bytes in memory, which must outlive the archive.
Expected<zip*> open_zip_in_memory(const std::string& bytes);

}  // namespace kestrane::docx
