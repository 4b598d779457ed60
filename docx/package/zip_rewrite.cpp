/*
 * Builds a new archive in one pass over the old entries, then one pass over their central records.
 * In the first pass, a replaced entry keeps its local header and extra field, gets freshly
 * deflated data and has its data fields patched; any other entry is copied whole. Each entry's new
 * local offset is recorded for the second pass. The second pass copies the central records,
 * patching the replaced ones and every local offset. The end record is then copied with the
 * directory's new size and start.
 */
#include "docx/package/zip_rewrite.h"

#include <cstdint>
#include <limits>

#include "docx/package/little_endian.h"
#include "docx/package/part_names.h"

namespace kestrane::docx {

namespace {

constexpr std::uint16_t kDeflated = 8;
constexpr std::uint16_t kDeflateVersion = 20;  // "version needed to extract" for deflate
// Bits that describe data no longer there: a trailing descriptor and the old level.
constexpr std::uint16_t kStaleFlags = 0x0008 | 0x0006;
// Every size and offset written must stay strictly below this, because the fields are 32 bits and
// no zip64 records are written.
constexpr std::size_t kLimit = std::numeric_limits<std::uint32_t>::max();

// For each entry, the index of the part that replaces it, or -1.
bool match_parts(const ZipLayout& layout, const std::vector<ChangedPart>& parts, std::vector<int>& replaced_by) {
    // Each part is first matched by exact name and only then by same_part_name; the first matching
    // entry wins. If two parts name one entry, the later part replaces it.
    replaced_by.assign(layout.entries.size(), -1);
    for (std::size_t p = 0; p < parts.size(); ++p) {
        std::size_t found = layout.entries.size();
        for (std::size_t e = 0; e < layout.entries.size() && found == layout.entries.size(); ++e)
            if (layout.entries[e].name == parts[p].name) found = e;
        for (std::size_t e = 0; e < layout.entries.size() && found == layout.entries.size(); ++e)
            if (same_part_name(layout.entries[e].name, parts[p].name)) found = e;
        // A single unmatched part fails the whole rewrite before anything is written.
        if (found == layout.entries.size()) return false;
        replaced_by[found] = static_cast<int>(p);
    }
    return true;
}

// The CRC and uncompressed size are of the new bytes; packed is the deflated length.
struct Rewritten {
    std::uint32_t crc;
    std::size_t packed;
    std::size_t size;
};

// Patches the fields that describe an entry's data, at their offsets in a local header
// (first) or a central record (the same fields two bytes further on).
void patch_data_fields(std::string& out, std::size_t record, std::size_t shift, const Rewritten& data) {
    // Fields of a local header: version needed at +4, flags at +6, method at +8, CRC at +14,
    // packed size at +18 and size at +22.
    const std::size_t at = record + shift;
    // The version needed is only ever raised, so an entry that already needed more than deflate
    // keeps its value.
    put16(out, at + 4, std::max<std::uint16_t>(get16(out, at + 4), kDeflateVersion));
    put16(out, at + 6, get16(out, at + 6) & ~kStaleFlags);
    put16(out, at + 8, kDeflated);
    put32(out, at + 14, data.crc);
    put32(out, at + 18, static_cast<std::uint32_t>(data.packed));
    put32(out, at + 22, static_cast<std::uint32_t>(data.size));
}

}  // namespace

bool rewrite_zip(std::string_view archive, const ZipLayout& layout, const std::vector<ChangedPart>& parts,
                 PartDeflater& deflater, std::string& out) {
    std::vector<int> replaced_by;
    if (!match_parts(layout, parts, replaced_by)) return false;
    out.clear();
    out.reserve(archive.size() + archive.size() / 4);

    std::vector<std::size_t> offsets(layout.entries.size());
    std::vector<Rewritten> rewritten(layout.entries.size());
    for (std::size_t e = 0; e < layout.entries.size(); ++e) {
        const ZipEntry& entry = layout.entries[e];
        // This is the start of the entry's local header in out; central records point here.
        offsets[e] = out.size();
        if (replaced_by[e] < 0) {
            out.append(archive.substr(entry.local, entry.local_size));
            continue;
        }
        const std::string& bytes = parts[replaced_by[e]].bytes;
        // Copies up to the end of the local extra field, dropping the old data and any descriptor.
        // For example, with the header at 100 and the extra field at 149 holding 4 bytes, 149 + 4
        // - 100 = 53 bytes are copied.
        out.append(archive.substr(entry.local, entry.local_extra + entry.local_extra_size - entry.local));
        const std::size_t data = out.size();
        // The deflater appends to out, so the packed length is how much out grew past data.
        if (!deflater.deflate(bytes, out)) return false;
        rewritten[e] = {zip_crc32(bytes), out.size() - data, bytes.size()};
        if (rewritten[e].packed >= kLimit || rewritten[e].size >= kLimit) return false;
        // The header is patched only now, because the CRC and packed size are known only after
        // deflating.
        patch_data_fields(out, offsets[e], 0, rewritten[e]);
    }

    const std::size_t directory = out.size();
    for (std::size_t e = 0; e < layout.entries.size(); ++e) {
        const ZipEntry& entry = layout.entries[e];
        const std::size_t record = out.size();
        // The whole record is copied, name, extra field and comment included, so only fixed fields
        // need patching.
        out.append(archive.substr(entry.central, entry.central_size));
        if (replaced_by[e] >= 0) patch_data_fields(out, record, 2, rewritten[e]);
        // Every record gets its offset at +42 rewritten, since any replaced entry before it may
        // have changed length.
        put32(out, record + 42, static_cast<std::uint32_t>(offsets[e]));
    }
    const std::size_t end = out.size();
    // The directory's start and size are both below end, so this one check covers both 32-bit
    // writes below.
    if (end >= kLimit) return false;
    // Copies the end record with the archive comment after it; the entry counts stay valid because
    // no entry is added or removed.
    out.append(archive.substr(layout.end_record));
    put32(out, end + 12, static_cast<std::uint32_t>(end - directory));
    put32(out, end + 16, static_cast<std::uint32_t>(directory));
    return true;
}

}  // namespace kestrane::docx
