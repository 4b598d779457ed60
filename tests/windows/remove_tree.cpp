// The test folders' removal on Windows, where paths of any length go through
// std::filesystem; the POSIX build has its own, by directory descriptors.
#include <system_error>

#include "support/long_path.h"

namespace kestrane::test {

void remove_tree(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

}  // namespace kestrane::test
