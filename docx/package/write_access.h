#pragma once
// Whether the user may write a document: the right to write the file as the system would
// judge it for the user (on Windows, the read-only attribute).
#include <filesystem>

#include "docx/package/expected.h"

namespace kestrane::docx {

// read_only when the user may not write it; cannot_open when that cannot be told (the
// file is missing or its directory cannot be searched).
Expected<void> check_writable(const std::filesystem::path& path);

}  // namespace kestrane::docx
