#include "docx/package/package.h"

#include <algorithm>
#include <libdeflate.h>
#include <zip.h>

#include "docx/package/part_lookup.h"
#include "docx/package/part_names.h"
#include "docx/package/whole_file.h"
#include "docx/package/zip_open.h"

namespace kestrane::docx {

namespace {

bool has_doc_extension(const std::filesystem::path& path) {
    const auto& name = path.native();
    if (name.size() < 4) return false;
    auto tail = name.substr(name.size() - 4);
    auto lower = [](auto c) { return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c; };
    return tail[0] == '.' && lower(tail[1]) == 'd' && lower(tail[2]) == 'o' && lower(tail[3]) == 'c';
}

}  // namespace

Expected<Package> Package::open(const std::filesystem::path& path) {
    if (has_doc_extension(path)) return Reason::doc_format;
    auto archive = open_zip_read_only(path);
    if (!archive) return archive.reason();
    return Package(*archive);
}

Expected<Package> Package::open(const std::filesystem::path& path, std::string& file_bytes) {
    if (has_doc_extension(path)) return Reason::doc_format;
    switch (read_whole_file(path, file_bytes, kInMemoryLimit)) {
        case WholeFile::cannot_open: return Reason::cannot_open;
        case WholeFile::too_large: return open(path);
        case WholeFile::read: break;
    }
    auto archive = open_zip_in_memory(file_bytes);
    if (!archive) return archive.reason();
    return Package(*archive);
}

Package::Package(Package&& other) noexcept : archive_(std::exchange(other.archive_, nullptr)) {}

Package& Package::operator=(Package&& other) noexcept {
    if (this != &other) {
        if (archive_) zip_discard(archive_);
        archive_ = std::exchange(other.archive_, nullptr);
    }
    return *this;
}

Package::~Package() {
    if (archive_) zip_discard(archive_);
}

long long Package::locate(std::string_view part_name) const { return locate_part(archive_, part_name); }

bool Package::has_part(std::string_view part_name) const { return locate(part_name) >= 0; }

namespace {

// Whole-buffer inflation, much faster than streaming through zlib: the compressed bytes
// go to the tail of out, the inflated ones to its head. Only for deflated, unencrypted
// entries whose sizes and checksum are known; a part that inflates to more than it
// declares, or fails its checksum, is damaged.
Expected<void> inflate_whole(zip_t* archive, zip_int64_t index, const zip_stat_t& st, std::string& out) {
    const std::size_t size = st.size, packed = st.comp_size;
    out.resize(size + packed);
    zip_file_t* file = zip_fopen_index(archive, index, ZIP_FL_COMPRESSED);
    if (!file) return Reason::damaged;
    zip_int64_t got = packed ? zip_fread(file, out.data() + size, packed) : 0;
    zip_fclose(file);
    if (got < 0 || static_cast<std::size_t>(got) != packed) return Reason::damaged;

    libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
    if (!inflater) return Reason::damaged;
    std::size_t actual = 0;
    libdeflate_result result =
        libdeflate_deflate_decompress(inflater, out.data() + size, packed, out.data(), size, &actual);
    libdeflate_free_decompressor(inflater);
    if (result != LIBDEFLATE_SUCCESS) return Reason::damaged;
    out.resize(actual);
    if (libdeflate_crc32(0, out.data(), out.size()) != st.crc) return Reason::damaged;
    return {};
}

}  // namespace

Expected<void> Package::read(std::string_view part_name, std::string& out, std::size_t cap) const {
    out.clear();
    long long index = locate(part_name);
    if (index < 0) return Reason::damaged;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive_, index, 0, &st) != 0) return Reason::damaged;
    if ((st.valid & ZIP_STAT_SIZE) && st.size > cap) return Reason::damaged;

    constexpr zip_uint64_t whole = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC |
                                   ZIP_STAT_ENCRYPTION_METHOD;
    if ((st.valid & whole) == whole && st.comp_method == ZIP_CM_DEFLATE &&
        st.encryption_method == ZIP_EM_NONE && st.comp_size <= cap) {
        auto inflated = inflate_whole(archive_, index, st, out);
        if (!inflated) out.clear();
        return inflated;
    }

    // Any other entry streams through libzip, stopping one byte past the cap, so a part
    // that inflates to more than it says is caught too.
    std::size_t declared = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
    zip_file_t* file = zip_fopen_index(archive_, index, 0);
    if (!file) return Reason::damaged;
    std::size_t size = 0;
    out.resize(std::min(declared, cap) + 1);
    for (;;) {
        if (size == out.size()) {
            if (out.size() > cap) break;
            out.resize(std::min(out.size() * 2, cap + 1));
        }
        zip_int64_t got = zip_fread(file, out.data() + size, out.size() - size);
        if (got < 0) {
            zip_fclose(file);
            out.clear();
            return Reason::damaged;
        }
        if (got == 0) break;
        size += static_cast<std::size_t>(got);
    }
    zip_fclose(file);
    out.resize(size);
    if (size > cap) {
        out.clear();
        return Reason::damaged;
    }
    return {};
}

std::vector<std::string> Package::part_names() const {
    std::vector<std::string> names;
    zip_int64_t count = zip_get_num_entries(archive_, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(archive_, i, ZIP_FL_ENC_GUESS);
        if (name) names.emplace_back(name);
    }
    return names;
}

}  // namespace kestrane::docx
