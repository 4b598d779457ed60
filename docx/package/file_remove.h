#pragma once
// Removing a file by its path, whatever the path's length.
#include <filesystem>

namespace kestrane::docx {

// Quietly does nothing when the file cannot be removed (already gone, say).
void remove_file(const std::filesystem::path& path);

}  // namespace kestrane::docx
