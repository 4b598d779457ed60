/*
 * Opens an archive for changing by passing flags 0 to zip_open_from_source over the file source,
 * freeing the source when libzip did not take it and reporting every failure as nullptr.
 */
#include "docx/package/zip_open_writable.h"

#include <zip.h>

#include "docx/package/zip_file_source.h"

namespace kestrane::docx {

zip* open_zip_writable(const std::filesystem::path& path) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_file_source(path, &error);
    zip_t* archive = source ? zip_open_from_source(source, 0, &error) : nullptr;
    if (source && !archive) zip_source_free(source);
    zip_error_fini(&error);
    return archive;
}

}  // namespace kestrane::docx
