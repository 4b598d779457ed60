#include <system_error>

#include "docx/package/file_remove.h"

namespace kestrane::docx {

void remove_file(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

}  // namespace kestrane::docx
