#include <system_error>

#include "common/long_path.h"
#include "docx/package/file_remove.h"

namespace kestrane::docx {

void remove_file(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::remove(long_path(path), ec);
}

}  // namespace kestrane::docx
