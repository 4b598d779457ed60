#pragma once
// What a file is, for tests that require a document to be left alone: its bytes and the
// time it was last written (a rewrite of the same bytes changes the time).
#include <filesystem>
#include <ostream>
#include <string>

namespace kestrane::test {

struct FileState {
    std::string bytes;
    std::filesystem::file_time_type written;
    bool operator==(const FileState&) const = default;
};

FileState file_state(const std::filesystem::path& path);

std::ostream& operator<<(std::ostream& out, const FileState& state);

}  // namespace kestrane::test
