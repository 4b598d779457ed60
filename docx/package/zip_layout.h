#pragma once
// Where each entry of a zip archive lies in the archive's bytes, read from its central
// directory, for code that copies entries without inflating them. Only plain archives are
// described: one disk, no zip64 records, no encryption, every local header where its
// central record says and agreeing with it. Anything else has no layout here.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace kestrane::docx {

struct ZipEntry {
    std::string_view name;     // as stored, not decoded
    std::size_t central;       // offset of its central directory record
    std::size_t central_size;  // the record's length, name, extra field and comment included
    std::size_t local;         // offset of its local header
    std::size_t local_size;    // local header, data and data descriptor together
    std::size_t local_extra;   // offset of the local header's extra field
    std::uint16_t local_extra_size;
};

struct ZipLayout {
    std::vector<ZipEntry> entries;  // in central directory order
    std::size_t end_record;         // offset of the end of central directory record
};

std::optional<ZipLayout> read_zip_layout(std::string_view archive);

// Sizes of the fixed parts of the records.
inline constexpr std::size_t kLocalHeaderSize = 30;
inline constexpr std::size_t kCentralHeaderSize = 46;
inline constexpr std::size_t kEndRecordSize = 22;

}  // namespace kestrane::docx
