#include "docx/package/package.h"

#include <algorithm>
#include <cstring>
#include <libdeflate.h>
#include <zip.h>

#include "docx/package/content_kind.h"
#include "docx/package/part_lookup.h"
#include "docx/package/part_names.h"
#include "docx/package/whole_file.h"
#include "docx/package/zip_open.h"

namespace kestrane::docx {

namespace {

// The reason for a file that is no zip archive, by what it holds instead.
Reason not_a_package(std::string_view head) {
    if (content_kind(head) == ContentKind::compound) return Reason::doc_format;
    return unreadable_reason(head, Reason::not_docx);
}

}  // namespace

Expected<Package> Package::checked(zip* archive) {
    Package package(archive);
    if (has_duplicate_part_names(archive)) return Reason::damaged;
    return package;
}

Expected<Package> Package::open(const std::filesystem::path& path) {
    auto archive = open_zip_read_only(path);
    if (!archive) {
        if (archive.reason() != Reason::not_docx) return archive.reason();
        std::string head;
        if (read_file_start(path, head, kContentHeadSize) != WholeFile::read) return Reason::not_docx;
        return not_a_package(head);
    }
    return checked(*archive);
}

Expected<Package> Package::open(const std::filesystem::path& path, std::string& file_bytes) {
    switch (read_whole_file(path, file_bytes, kInMemoryLimit)) {
        case WholeFile::cannot_open: return Reason::cannot_open;
        case WholeFile::too_large: return open(path);
        case WholeFile::read: break;
    }
    return open_bytes(file_bytes);
}

Expected<Package> Package::open_bytes(const std::string& bytes) {
    auto archive = open_zip_in_memory(bytes);
    if (!archive) return archive.reason() == Reason::not_docx ? not_a_package(bytes) : archive.reason();
    return checked(*archive);
}

Package::Package(Package&& other) noexcept
    : archive_(std::exchange(other.archive_, nullptr)), inflater_(std::move(other.inflater_)) {}

Package& Package::operator=(Package&& other) noexcept {
    if (this != &other) {
        if (archive_) zip_discard(archive_);
        archive_ = std::exchange(other.archive_, nullptr);
        inflater_ = std::move(other.inflater_);
    }
    return *this;
}

void Package::InflaterFree::operator()(libdeflate_decompressor* inflater) const {
    libdeflate_free_decompressor(inflater);
}

Package::~Package() {
    if (archive_) zip_discard(archive_);
}

long long Package::locate(std::string_view part_name) const { return locate_part(archive_, part_name); }

bool Package::has_part(std::string_view part_name) const { return locate(part_name) >= 0; }

namespace {

// The first room made for a part's output: kFirstRatio times its compressed size (XML
// parts mostly inflate to 3 to 10 times theirs), at least kFirstRoom, at most what it
// declares; then kGrowth times more each time the output outgrows it.
constexpr std::size_t kFirstRatio = 16;
constexpr std::size_t kFirstRoom = std::size_t(256) << 10;
constexpr std::size_t kGrowth = 4;

// Whole-buffer inflation, much faster than streaming through zlib: the compressed bytes
// go to the tail of out, the inflated ones to its head. Only for deflated, unencrypted
// entries whose sizes and checksum are known. Room is made for what the compressed bytes
// plausibly give, not for what the entry declares, and grows only while real output keeps
// coming: a part that declares far more than it holds costs no more memory than its data.
// A part whose real size is not the declared one, or that fails its checksum, is damaged.
Expected<void> inflate_whole(zip_t* archive, zip_int64_t index, const zip_stat_t& st, libdeflate_decompressor* inflater,
                             std::string& out) {
    const std::size_t declared = st.size, packed = st.comp_size;
    std::size_t room = std::min(declared, std::max(packed * kFirstRatio, kFirstRoom));
    // The compressed bytes too are taken as they come: the archive may hold far fewer than
    // the entry declares.
    zip_file_t* file = zip_fopen_index(archive, index, ZIP_FL_COMPRESSED);
    if (!file) return Reason::damaged;
    std::size_t got = 0;
    out.resize(room + std::min(packed, kFirstRoom));
    while (got < packed) {
        if (room + got == out.size()) out.resize(room + std::min(packed, got * kGrowth));
        const zip_int64_t n = zip_fread(file, out.data() + room + got, out.size() - room - got);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    zip_fclose(file);
    if (got != packed) return Reason::damaged;

    std::size_t actual = 0;
    libdeflate_result result;
    for (;;) {
        result = libdeflate_deflate_decompress(inflater, out.data() + room, packed, out.data(), room, &actual);
        if (result != LIBDEFLATE_INSUFFICIENT_SPACE || room == declared) break;
        // More output than room: the compressed bytes move to the tail of a larger buffer.
        const std::size_t larger = room > declared / kGrowth ? declared : room * kGrowth;
        out.resize(larger + packed);
        std::memmove(out.data() + larger, out.data() + room, packed);
        room = larger;
    }
    if (result != LIBDEFLATE_SUCCESS || actual != declared) return Reason::damaged;
    out.resize(actual);
    if (libdeflate_crc32(0, out.data(), out.size()) != st.crc) return Reason::damaged;
    return {};
}

}  // namespace

Expected<void> Package::read(std::string_view part_name, std::string& out, std::size_t cap) const {
    long long index = locate(part_name);
    if (index < 0) {
        out.clear();
        return Reason::damaged;
    }
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive_, index, 0, &st) != 0 || ((st.valid & ZIP_STAT_SIZE) && st.size > cap)) {
        out.clear();
        return Reason::damaged;
    }

    constexpr zip_uint64_t whole = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC |
                                   ZIP_STAT_ENCRYPTION_METHOD;
    if ((st.valid & whole) == whole && st.comp_method == ZIP_CM_DEFLATE &&
        st.encryption_method == ZIP_EM_NONE && st.comp_size <= cap) {
        if (!inflater_) inflater_.reset(libdeflate_alloc_decompressor());
        if (!inflater_) {
            out.clear();
            return Reason::damaged;
        }
        auto inflated = inflate_whole(archive_, index, st, inflater_.get(), out);
        if (!inflated) out.clear();
        return inflated;
    }

    // Any other entry streams through libzip into a buffer that grows as output arrives,
    // stopping one byte past the cap, so a part that inflates to more than it says is
    // caught too.
    const bool size_known = st.valid & ZIP_STAT_SIZE;
    zip_file_t* file = zip_fopen_index(archive_, index, 0);
    if (!file) {
        out.clear();
        return Reason::damaged;
    }
    std::size_t size = 0;
    out.resize(std::min(size_known ? st.size : cap, std::min(kFirstRoom, cap)) + 1);
    for (;;) {
        if (size == out.size()) {
            if (out.size() > cap) break;
            out.resize(std::min(out.size() * kGrowth, cap + 1));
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
    if (size > cap || (size_known && size != st.size)) {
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
