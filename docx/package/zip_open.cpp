/*
 * Opens a libzip archive read-only, either over the file source from zip_file_source or over a
 * caller's byte buffer, and turns libzip error codes into Reason values. Both ways end in
 * open_from_source, which takes over the source and the zip_error_t from that point on.
 */
#include "docx/package/zip_open.h"

#include <zip.h>

#include "docx/package/zip_file_source.h"

namespace kestrane::docx {

namespace {

// Missing or unreadable files map to cannot_open; inconsistent archives, bad CRCs and unsupported
// compression map to damaged. Any other libzip code falls to not_docx.
Reason reason_for(int code) {
    switch (code) {
        case ZIP_ER_NOENT:
        case ZIP_ER_OPEN:
        case ZIP_ER_READ:
        case ZIP_ER_SEEK:
            return Reason::cannot_open;
        case ZIP_ER_INCONS:
        case ZIP_ER_CRC:
        case ZIP_ER_COMPNOTSUPP:
            return Reason::damaged;
        default:
            return Reason::not_docx;
    }
}

// Opens a read-only archive over source, taking over source and error; a source the
// archive did not take is freed.
Expected<zip*> open_from_source(zip_source_t* source, zip_error_t& error) {
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (archive) {
        zip_error_fini(&error);
        return archive;
    }
    // libzip keeps no hold on the source when opening fails, so the source is freed here or it
    // would leak.
    zip_source_free(source);
    Reason reason = reason_for(zip_error_code_zip(&error));
    zip_error_fini(&error);
    return reason;
}

}  // namespace

Expected<zip*> open_zip_read_only(const std::filesystem::path& path) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_file_source(path, &error);
    if (!source) {
        Reason reason = reason_for(zip_error_code_zip(&error));
        zip_error_fini(&error);
        return reason;
    }
    return open_from_source(source, error);
}

Expected<zip*> open_zip_in_memory(const std::string& bytes) {
    zip_error_t error;
    zip_error_init(&error);
    // The bytes are not copied and freep is 0, so libzip never frees them; that is why the buffer
    // must outlive the archive.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!source) {
        zip_error_fini(&error);
        // A buffer source that cannot be created is reported as damaged, without going through
        // reason_for.
        return Reason::damaged;
    }
    return open_from_source(source, error);
}

}  // namespace kestrane::docx
