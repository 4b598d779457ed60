#pragma once
// A libzip source over a file named by a native path.
#include <filesystem>

#include <zip.h>

namespace kestrane::docx {

// Null on failure, with the reason in error.
zip_source_t* zip_file_source(const std::filesystem::path& path, zip_error_t* error);

}  // namespace kestrane::docx
