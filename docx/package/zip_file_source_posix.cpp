#include "docx/package/zip_file_source.h"

namespace kestrane::docx {

zip_source_t* zip_file_source(const std::filesystem::path& path, zip_error_t* error) {
    return zip_source_file_create(path.c_str(), 0, -1, error);
}

}  // namespace kestrane::docx
