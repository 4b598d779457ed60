#pragma once
// Files of the fuzz targets that replace in a document on disk: a work folder of the
// process's own and reading a file back whole.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace kestrane::fuzz {

inline std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A folder of this process's own (named from `name`), in memory where the system has one;
// made on the first call.
inline const std::filesystem::path& work_directory(const std::string& name) {
    namespace fs = std::filesystem;
    static const fs::path dir = [&] {
        fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path d = base / ("kestrane-" + name + "-fuzz-" + std::to_string(getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

}  // namespace kestrane::fuzz
