#pragma once
// Opening a zip archive read-only by native path, the one platform-dependent call.
#include <filesystem>

#include "docx/expected.h"

struct zip;

namespace kestrane::docx {

Expected<zip*> open_zip_read_only(const std::filesystem::path& path);

}  // namespace kestrane::docx
