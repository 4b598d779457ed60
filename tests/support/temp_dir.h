#pragma once
// A fresh directory for one test, removed with everything in it afterwards.
#include <filesystem>
#include <string>

namespace kestrane::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Creates a file (and its parent directories) below the directory.
    std::filesystem::path write(const std::string& relative, const std::string& content = "");

private:
    std::filesystem::path path_;
};

// Reads a whole file as bytes.
std::string read_file(const std::filesystem::path& path);

}  // namespace kestrane::test
