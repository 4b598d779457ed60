#include "support/temp_dir.h"

#include <fstream>
#include <random>
#include <sstream>

#include "support/long_path.h"

namespace kestrane::test {

namespace fs = std::filesystem;

TempDir::TempDir() {
    std::random_device device;
    for (;;) {
        fs::path candidate = fs::temp_directory_path() / ("kestrane-test-" + std::to_string(device()));
        if (fs::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
}

// Gives back permissions a test may have taken away, so that everything can go, whatever
// the depth of the tree.
TempDir::~TempDir() { remove_tree(path_); }

fs::path TempDir::write(const std::string& relative, const std::string& content) {
    fs::path target = path_ / relative;
    fs::create_directories(target.parent_path());
    std::ofstream(target, std::ios::binary) << content;
    return target;
}

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace kestrane::test
