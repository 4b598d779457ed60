#pragma once
// Appending one whole block to a file, or nothing of it.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string_view>
#include <system_error>

namespace kestrane {

// Writes the bytes to a file open for appending and returns how many it wrote; when
// that is fewer than all, it sets the reason.
using WriteBytes = std::function<std::size_t(std::FILE*, std::string_view, std::error_code&)>;

// The ordinary write, through the C library.
std::size_t write_bytes(std::FILE* file, std::string_view bytes, std::error_code& reason);

// Appends the bytes to the file, creating it if it does not exist. When the file cannot
// be opened, or the block cannot be written and closed in full, a regular file is cut back to
// the size it had, so nothing of the block stays. Returns the reason, empty on success.
std::error_code append_block(const std::filesystem::path& file, std::string_view bytes,
                             const WriteBytes& write = write_bytes);

}  // namespace kestrane
