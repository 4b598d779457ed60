#include "docx/package/zip_layout.h"

#include <algorithm>

#include "docx/package/little_endian.h"

namespace kestrane::docx {

namespace {

constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr std::uint32_t kCentralSignature = 0x02014b50;
constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kZip64LocatorSignature = 0x07064b50;
constexpr std::uint32_t kDescriptorSignature = 0x08074b50;
constexpr std::uint16_t kEncrypted = 0x0001;
constexpr std::uint16_t kHasDescriptor = 0x0008;
constexpr std::uint16_t kZip64ExtraId = 0x0001;

// An extra field is a list of (id, size, data) blocks; a zip64 block or one that runs
// past the field makes the entry unusual.
bool plain_extra(std::string_view extra) {
    std::size_t at = 0;
    while (at + 4 <= extra.size()) {
        std::uint16_t id = get16(extra, at), size = get16(extra, at + 2);
        if (id == kZip64ExtraId || at + 4 + size > extra.size()) return false;
        at += 4 + size;
    }
    return at == extra.size();
}

// The end record closes the archive; its comment runs to the last byte.
std::optional<std::size_t> find_end_record(std::string_view archive) {
    if (archive.size() < kEndRecordSize) return std::nullopt;
    const std::size_t last = archive.size() - kEndRecordSize;
    const std::size_t first = last > 0xFFFF ? last - 0xFFFF : 0;
    for (std::size_t at = last + 1; at-- > first;)
        if (get32(archive, at) == kEndSignature && at + kEndRecordSize + get16(archive, at + 20) == archive.size())
            return at;
    return std::nullopt;
}

// The data descriptor after an entry's data: 12 bytes, or 16 with its signature; it must
// repeat the central record's checksum and sizes.
std::optional<std::size_t> descriptor_size(std::string_view archive, std::size_t at, std::string_view central) {
    for (std::size_t skip : {4, 0}) {
        if (at + skip + 12 > archive.size()) continue;
        if (skip && get32(archive, at) != kDescriptorSignature) continue;
        const std::size_t d = at + skip;
        if (get32(archive, d) == get32(central, 16) && get32(archive, d + 4) == get32(central, 20) &&
            get32(archive, d + 8) == get32(central, 24))
            return skip + 12;
    }
    return std::nullopt;
}

}  // namespace

std::optional<ZipLayout> read_zip_layout(std::string_view archive) {
    auto end = find_end_record(archive);
    if (!end) return std::nullopt;
    const std::string_view record = archive.substr(*end, kEndRecordSize);
    const std::size_t count = get16(record, 10), cd_size = get32(record, 12), cd_offset = get32(record, 16);
    if (get16(record, 4) != 0 || get16(record, 6) != 0 || get16(record, 8) != count) return std::nullopt;
    if (count == 0xFFFF || cd_size == 0xFFFFFFFF || cd_offset == 0xFFFFFFFF) return std::nullopt;
    if (cd_offset + cd_size != *end) return std::nullopt;
    if (*end >= 20 && get32(archive, *end - 20) == kZip64LocatorSignature) return std::nullopt;

    ZipLayout layout;
    layout.end_record = *end;
    layout.entries.reserve(count);
    std::size_t at = cd_offset;
    for (std::size_t i = 0; i < count; ++i) {
        if (at + kCentralHeaderSize > *end || get32(archive, at) != kCentralSignature) return std::nullopt;
        const std::string_view central = archive.substr(at, kCentralHeaderSize);
        const std::size_t name_size = get16(central, 28), extra_size = get16(central, 30),
                          comment_size = get16(central, 32);
        const std::size_t size = kCentralHeaderSize + name_size + extra_size + comment_size;
        if (at + size > *end) return std::nullopt;
        const std::uint16_t flags = get16(central, 8);
        const std::uint32_t packed = get32(central, 20), unpacked = get32(central, 24);
        if ((flags & kEncrypted) || packed == 0xFFFFFFFF || unpacked == 0xFFFFFFFF || get16(central, 34) != 0)
            return std::nullopt;
        if (!plain_extra(archive.substr(at + kCentralHeaderSize + name_size, extra_size))) return std::nullopt;

        ZipEntry entry;
        entry.name = archive.substr(at + kCentralHeaderSize, name_size);
        entry.central = at;
        entry.central_size = size;
        entry.local = get32(central, 42);
        // The local header must name the same entry, and its data must lie before the
        // central directory.
        if (entry.local + kLocalHeaderSize > cd_offset || get32(archive, entry.local) != kLocalSignature)
            return std::nullopt;
        const std::string_view local = archive.substr(entry.local, kLocalHeaderSize);
        if ((get16(local, 6) & kEncrypted) || get16(local, 26) != name_size ||
            archive.substr(entry.local + kLocalHeaderSize, name_size) != entry.name)
            return std::nullopt;
        entry.local_extra = entry.local + kLocalHeaderSize + name_size;
        entry.local_extra_size = get16(local, 28);
        if (!plain_extra(archive.substr(entry.local_extra, std::min<std::size_t>(entry.local_extra_size,
                                                                                  archive.size() - entry.local_extra))))
            return std::nullopt;
        const std::size_t data_end = entry.local_extra + entry.local_extra_size + packed;
        if (data_end > cd_offset) return std::nullopt;
        std::size_t descriptor = 0;
        if (flags & kHasDescriptor) {
            auto found = descriptor_size(archive, data_end, central);
            if (!found) return std::nullopt;
            descriptor = *found;
        }
        entry.local_size = data_end + descriptor - entry.local;
        if (entry.local + entry.local_size > cd_offset) return std::nullopt;
        layout.entries.push_back(entry);
        at += size;
    }
    if (at != *end) return std::nullopt;

    // No two entries may share bytes.
    std::vector<const ZipEntry*> by_offset;
    for (const auto& e : layout.entries) by_offset.push_back(&e);
    std::sort(by_offset.begin(), by_offset.end(), [](auto a, auto b) { return a->local < b->local; });
    for (std::size_t i = 1; i < by_offset.size(); ++i)
        if (by_offset[i - 1]->local + by_offset[i - 1]->local_size > by_offset[i]->local) return std::nullopt;
    return layout;
}

}  // namespace kestrane::docx
