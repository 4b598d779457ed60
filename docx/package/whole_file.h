#pragma once
// Reading a whole file into memory with as few system calls as the platform allows.
#include <cstddef>
#include <filesystem>
#include <string>

namespace kestrane::docx {

enum class WholeFile {
    read,         // out holds the file's bytes
    too_large,    // more than the limit; out is left as it was
    cannot_open,  // missing, no permission, not a regular file, or a read error
};

// Replaces out (a buffer reused from one file to the next) with the file's bytes.
WholeFile read_whole_file(const std::filesystem::path& path, std::string& out, std::size_t limit);

// Replaces out with the file's first bytes, at most `size` of them (all of a shorter
// file): read, or cannot_open.
WholeFile read_file_start(const std::filesystem::path& path, std::string& out, std::size_t size);

}  // namespace kestrane::docx
