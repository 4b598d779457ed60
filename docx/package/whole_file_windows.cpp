// Windows: the same through the standard library, on the extended-length form of the path.
#include <fstream>

#include "common/long_path.h"
#include "docx/package/whole_file.h"

namespace kestrane::docx {

WholeFile read_whole_file(const std::filesystem::path& given, std::string& out, std::size_t limit) {
    const std::filesystem::path path = long_path(given);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return WholeFile::cannot_open;
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) return WholeFile::cannot_open;
    std::streamoff size = file.tellg();
    if (size < 0) return WholeFile::cannot_open;
    if (static_cast<std::size_t>(size) > limit) return WholeFile::too_large;
    out.resize(static_cast<std::size_t>(size));
    file.seekg(0);
    if (size > 0 && !file.read(out.data(), size)) return WholeFile::cannot_open;
    return WholeFile::read;
}

WholeFile read_file_start(const std::filesystem::path& path, std::string& out, std::size_t size) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return WholeFile::cannot_open;
    std::ifstream file(path, std::ios::binary);
    if (!file) return WholeFile::cannot_open;
    out.resize(size);
    file.read(out.data(), static_cast<std::streamsize>(size));
    if (file.bad()) return WholeFile::cannot_open;
    out.resize(static_cast<std::size_t>(file.gcount()));
    return WholeFile::read;
}

}  // namespace kestrane::docx
