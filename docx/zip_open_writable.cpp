#include "docx/zip_open_writable.h"

#include <zip.h>

namespace kestrane::docx {

zip* open_zip_writable(const std::filesystem::path& path) {
#ifdef _WIN32
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_win32w_create(path.c_str(), 0, -1, &error);
    zip_t* archive = source ? zip_open_from_source(source, 0, &error) : nullptr;
    if (source && !archive) zip_source_free(source);
    zip_error_fini(&error);
    return archive;
#else
    int code = 0;
    return zip_open(path.c_str(), 0, &code);
#endif
}

}  // namespace kestrane::docx
