#include "docx/package/package_writer.h"

#include <zip.h>

#include "docx/package/file_replace.h"
#include "docx/package/package.h"
#include "docx/package/part_lookup.h"
#include "docx/package/whole_file.h"
#include "docx/package/zip_layout.h"
#include "docx/package/zip_rewrite.h"

namespace kestrane::docx {

namespace {

// Why writing the archive failed: memory or writing is the store's fault; anything else
// (an entry that cannot be read back or copied) is the document's, which is damaged.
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

bool replace_parts(zip_t* archive, const std::vector<ChangedPart>& parts) {
    for (const auto& part : parts) {
        zip_int64_t index = locate_part(archive, part.name);
        // The buffer is read at zip_close, while parts is still alive; libzip does not own it.
        zip_source_t* source =
            index < 0 ? nullptr : zip_source_buffer(archive, part.bytes.data(), part.bytes.size(), 0);
        bool replaced = source && zip_file_replace(archive, index, source, 0) == 0;
        if (source && !replaced) zip_source_free(source);  // only a replaced entry owns it
        // ZIP_CM_DEFAULT is deflate. libzip 1.7 ignores the level when the method named is
        // the one the entry already has, and then compresses at level 9.
        if (!replaced || zip_set_file_compression(archive, index, ZIP_CM_DEFAULT, kRewriteCompressionLevel) != 0)
            return false;
    }
    return true;
}

// The source's whole content, after the archive over it was written.
bool source_bytes(zip_source_t* source, std::string& out) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_source_stat(source, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || zip_source_open(source) != 0)
        return false;
    out.resize(st.size);
    const zip_int64_t got = zip_source_read(source, out.data(), out.size());
    zip_source_close(source);
    return got >= 0 && static_cast<zip_uint64_t>(got) == st.size;
}

}  // namespace

Expected<void> rewrite_through_libzip(std::string_view original, const std::vector<ChangedPart>& parts,
                                      std::string& out) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(original.data(), original.size(), 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, 0, &error) : nullptr;
    zip_error_fini(&error);
    if (!archive) {
        if (source) zip_source_free(source);
        return Reason::damaged;
    }
    if (!replace_parts(archive, parts)) {
        zip_discard(archive);
        return Reason::cannot_write;
    }
    // The source outlives the archive, so that the new archive can be read out of it.
    zip_source_keep(source);
    if (zip_close(archive) != 0) {
        Reason reason = close_failure(archive);
        zip_discard(archive);
        zip_source_free(source);
        return reason;
    }
    const bool read = source_bytes(source, out);
    zip_source_free(source);
    if (!read) return Reason::cannot_write;
    return {};
}

Expected<std::shared_ptr<const PendingReplacement>> PackageStore::store(const std::filesystem::path& path,
                                                                        std::string_view original,
                                                                        const std::vector<ChangedPart>& parts) {
    if (original.empty()) {
        if (read_whole_file(path, whole_, kLargestRewrite) != WholeFile::read) return Reason::cannot_write;
        original = whole_;
    }
    if (auto layout = read_zip_layout(original)) {
        if (!rewrite_zip(original, *layout, parts, deflater_, archive_)) return Reason::cannot_write;
    } else if (auto rewritten = rewrite_through_libzip(original, parts, archive_); !rewritten) {
        return rewritten.reason();
    }
    Expected<std::shared_ptr<const PendingReplacement>> replaced = std::shared_ptr<const PendingReplacement>();
    if (commit_) {
        replaced = commit_->replace(path, archive_);
    } else if (auto done = replace_file(path, archive_, {sync_, reaper_.get()}); !done) {
        replaced = done.reason();
    }
    // What only a large package needed is not kept for the next one.
    if (!whole_.empty() || archive_.capacity() > 2 * kInMemoryLimit) {
        std::string().swap(whole_);
        std::string().swap(archive_);
    }
    return replaced;
}

}  // namespace kestrane::docx
