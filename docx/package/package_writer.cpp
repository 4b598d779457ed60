#include "docx/package/package_writer.h"

#include <zip.h>

#include "docx/package/file_replace.h"
#include "docx/package/part_lookup.h"
#include "docx/package/zip_layout.h"
#include "docx/package/zip_open_writable.h"
#include "docx/package/zip_rewrite.h"

namespace kestrane::docx {

namespace {

// Why writing the archive failed: the temporary file, its writing or its renaming is the
// disk's fault; anything else (an entry that cannot be read back or copied) is the
// document's, which is damaged.
Reason close_failure(zip_t* archive) {
    switch (zip_error_code_zip(zip_get_error(archive))) {
        case ZIP_ER_RENAME:
        case ZIP_ER_CLOSE:
        case ZIP_ER_WRITE:
        case ZIP_ER_TMPOPEN:
        case ZIP_ER_MEMORY:
        case ZIP_ER_REMOVE:
        case ZIP_ER_RDONLY:
            return Reason::cannot_write;
        default:
            return Reason::damaged;
    }
}

}  // namespace

Expected<void> store_parts(const std::filesystem::path& path, const std::vector<ChangedPart>& parts) {
    zip_t* archive = open_zip_writable(path);
    if (!archive) return Reason::cannot_write;
    for (const auto& part : parts) {
        zip_int64_t index = locate_part(archive, part.name);
        // The buffer is read at zip_close, while parts is still alive; libzip does not own it.
        zip_source_t* source =
            index < 0 ? nullptr : zip_source_buffer(archive, part.bytes.data(), part.bytes.size(), 0);
        bool replaced = source && zip_file_replace(archive, index, source, 0) == 0;
        if (source && !replaced) zip_source_free(source);  // only a replaced entry owns it
        // ZIP_CM_DEFAULT is deflate. libzip 1.7 ignores the level when the method named is
        // the one the entry already has, and then compresses at level 9.
        if (!replaced ||
            zip_set_file_compression(archive, index, ZIP_CM_DEFAULT, kRewriteCompressionLevel) != 0) {
            zip_discard(archive);
            return Reason::cannot_write;
        }
    }
    // libzip writes every entry to a temporary file in the same directory (unchanged ones
    // copied raw), keeps the original's permission bits, and renames it over the original;
    // a failure removes the temporary file and leaves the original alone.
    if (zip_close(archive) != 0) {
        Reason reason = close_failure(archive);
        zip_discard(archive);
        return reason;
    }
    return {};
}

Expected<void> PackageStore::store(const std::filesystem::path& path, std::string_view original,
                                   const std::vector<ChangedPart>& parts) {
    auto layout = read_zip_layout(original);
    if (!layout) return store_parts(path, parts);
    if (!rewrite_zip(original, *layout, parts, deflater_, archive_)) return Reason::cannot_write;
    if (!replace_file(path, archive_, &reaper_)) return Reason::cannot_write;
    return {};
}

}  // namespace kestrane::docx
