#include "common/long_path.h"
#include "docx/package/zip_file_source.h"

namespace kestrane::docx {

// Wide names reach the file system unchanged only through the wide-character source; the
// extended-length form reaches a path of any length.
zip_source_t* zip_file_source(const std::filesystem::path& path, zip_error_t* error) {
    return zip_source_win32w_create(long_path(path).c_str(), 0, -1, error);
}

}  // namespace kestrane::docx
