#include "worddoc/compound_patch.h"

#include <cstring>

#include "docx/package/little_endian.h"

namespace kestrane::worddoc {

namespace {

using docx::get16;
using docx::get32;
using docx::put32;

constexpr char kSignature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr std::uint32_t kFree = 0xFFFFFFFF;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFatSector = 0xFFFFFFFD;
constexpr std::uint32_t kLastRegular = 0xFFFFFFFA;
constexpr std::size_t kHeaderFatSlots = 109;  // the FAT sectors the header lists itself
constexpr std::size_t kHeaderFatAt = 76;
constexpr std::size_t kEntrySize = 128;
constexpr std::uint8_t kStream = 2;
constexpr std::uint8_t kRoot = 5;

class Layout {
public:
    bool read(std::string_view file) {
        file_ = file;
        if (file.size() < 512 || file.substr(0, 8) != std::string_view(kSignature, 8)) return false;
        const std::uint16_t major = get16(file, 26), shift = get16(file, 30);
        if (get16(file, 28) != 0xFFFE || get16(file, 32) != 6) return false;
        if (!(major == 3 && shift == 9) && !(major == 4 && shift == 12)) return false;
        size_ = std::size_t(1) << shift;
        version4_ = major == 4;
        if (file.size() % size_ != 0) return false;
        sectors_ = static_cast<std::uint32_t>(file.size() / size_ - 1);
        const std::uint32_t fat_sectors = get32(file, 44);
        // A FAT that needs sectors of its own to list its sectors is left to the other writer.
        if (fat_sectors == 0 || fat_sectors > kHeaderFatSlots || get32(file, 72) != 0) return false;
        cutoff_ = get32(file, 56);
        for (std::uint32_t i = 0; i < fat_sectors; ++i) {
            const std::uint32_t s = get32(file, kHeaderFatAt + 4 * i);
            if (s >= sectors_) return false;
            fat_sectors_.push_back(s);
            const std::string_view page = sector(s);
            for (std::size_t k = 0; k < size_; k += 4) fat_.push_back(get32(page, k));
        }
        if (!chain(get32(file, 48), directory_)) return false;
        // No sector past the file's end may be in use.
        for (std::size_t s = sectors_; s < fat_.size(); ++s)
            if (fat_[s] != kFree) return false;
        return !directory_.empty() && entry_type(0) == kRoot && count_uses();
    }

    // How many structures hold sector s: exactly one for each sector of a replaced stream,
    // or its new bytes would overwrite another's.
    std::uint8_t uses(std::uint32_t s) const { return uses_[s]; }

    // The sectors of the chain from start, in order; false when it leaves the file, loops
    // or ends otherwise than at the end-of-chain mark.
    bool chain(std::uint32_t start, std::vector<std::uint32_t>& out) const {
        out.clear();
        std::vector<bool> seen(sectors_, false);
        for (std::uint32_t s = start; s != kEndOfChain;) {
            if (s >= sectors_ || s >= fat_.size() || seen[s]) return false;
            seen[s] = true;
            out.push_back(s);
            s = fat_[s];
        }
        return true;
    }

    std::size_t entries() const { return directory_.size() * (size_ / kEntrySize); }
    // Where entry i lies in the file.
    std::size_t entry_at(std::size_t i) const {
        const std::size_t per_sector = size_ / kEntrySize;
        return (std::size_t(directory_[i / per_sector]) + 1) * size_ + (i % per_sector) * kEntrySize;
    }
    std::uint8_t entry_type(std::size_t i) const { return static_cast<std::uint8_t>(file_[entry_at(i) + 66]); }
    std::uint32_t entry_field(std::size_t i, std::size_t at) const { return get32(file_, entry_at(i) + at); }
    bool entry_named(std::size_t i, std::string_view name) const {
        const std::size_t at = entry_at(i);
        const std::uint16_t length = get16(file_, at + 64);
        if (length != (name.size() + 1) * 2 || length > 64) return false;
        for (std::size_t k = 0; k < name.size(); ++k)
            if (get16(file_, at + 2 * k) != static_cast<unsigned char>(name[k])) return false;
        return true;
    }

    // The one stream of this name among the root storage's children (a tree of siblings).
    std::optional<std::size_t> top_level_stream(std::string_view name) const {
        std::optional<std::size_t> found;
        std::vector<std::uint32_t> pending = {entry_field(0, 76)};
        std::vector<bool> seen(entries(), false);
        while (!pending.empty()) {
            const std::uint32_t i = pending.back();
            pending.pop_back();
            if (i == kFree) continue;
            if (i >= entries() || seen[i]) return std::nullopt;  // damaged: the other writer names it
            seen[i] = true;
            if (entry_named(i, name)) {
                if (found || entry_type(i) != kStream) return std::nullopt;
                found = i;
            }
            pending.push_back(entry_field(i, 68));
            pending.push_back(entry_field(i, 72));
        }
        return found;
    }

    std::string_view sector(std::uint32_t s) const { return file_.substr((std::size_t(s) + 1) * size_, size_); }

    void use(std::uint32_t s) { uses_[s] = static_cast<std::uint8_t>(uses_[s] < 2 ? uses_[s] + 1 : 2); }
    // Counts each sector's holders: the FAT, the directory, the mini FAT, the mini stream
    // and every stream of regular sectors; false when a chain does not hold together.
    bool count_uses() {
        uses_.assign(sectors_, 0);
        auto count = [this](std::uint32_t start) {
            std::vector<std::uint32_t> sectors;
            if (start == kEndOfChain || start == kFree) return true;
            if (!chain(start, sectors)) return false;
            for (std::uint32_t s : sectors) use(s);
            return true;
        };
        for (std::uint32_t s : fat_sectors_) use(s);
        for (std::uint32_t s : directory_) use(s);
        if (!count(get32(file_, 60))) return false;
        for (std::size_t i = 0; i < entries(); ++i) {
            const std::uint8_t type = entry_type(i);
            const bool regular = (type == kStream && entry_field(i, 120) >= cutoff_) || type == kRoot;
            if (regular && entry_field(i, 120) > 0 && !count(entry_field(i, 116))) return false;
        }
        return true;
    }

    std::string_view file_;
    std::size_t size_ = 512;
    bool version4_ = false;
    std::uint32_t sectors_ = 0;
    std::uint32_t cutoff_ = 4096;
    std::vector<std::uint32_t> fat_sectors_;
    std::vector<std::uint32_t> fat_;
    std::vector<std::uint32_t> directory_;
    std::vector<std::uint8_t> uses_;
};

struct Placement {
    std::size_t entry;
    std::string_view bytes;
    std::vector<std::uint32_t> sectors;  // where the new bytes go, in order
};

}  // namespace

std::optional<std::string> patch_compound(std::string_view file, const std::vector<StreamBytes>& replaced) {
    Layout layout;
    if (!layout.read(file)) return std::nullopt;
    const std::size_t size = layout.size_;
    std::vector<std::uint32_t> fat = layout.fat_;
    std::vector<std::uint32_t> fat_sectors = layout.fat_sectors_;
    std::uint32_t next = layout.sectors_;  // the first sector past the file's end
    std::vector<Placement> placements;
    for (const StreamBytes& stream : replaced) {
        auto entry = layout.top_level_stream(stream.name);
        if (!entry) return std::nullopt;
        const std::uint32_t old_size = layout.entry_field(*entry, 120);
        if (layout.version4_ && layout.entry_field(*entry, 124) != 0) return std::nullopt;
        // Streams below the cutoff live in the mini stream, which this writer leaves alone.
        if (old_size < layout.cutoff_ || stream.bytes.size() < layout.cutoff_ || stream.bytes.size() > 0x7FFFFFFF)
            return std::nullopt;
        Placement placement{*entry, stream.bytes, {}};
        std::vector<std::uint32_t> old;
        if (!layout.chain(layout.entry_field(*entry, 116), old) || old.size() != (old_size + size - 1) / size)
            return std::nullopt;
        for (std::uint32_t s : old)
            if (layout.uses(s) != 1) return std::nullopt;
        for (const Placement& other : placements)
            if (other.entry == *entry) return std::nullopt;
        const std::size_t needed = (stream.bytes.size() + size - 1) / size;
        for (std::size_t k = 0; k < old.size(); ++k) {
            if (k < needed) placement.sectors.push_back(old[k]);
            else fat[old[k]] = kFree;
        }
        while (placement.sectors.size() < needed) placement.sectors.push_back(next++);
        placements.push_back(std::move(placement));
    }
    // Room in the FAT for every sector, its own new sectors among them.
    const std::size_t per_fat_sector = size / 4;
    const std::size_t old_fat_sectors = fat_sectors.size();
    while (fat.size() < next) {
        if (fat_sectors.size() == kHeaderFatSlots) return std::nullopt;
        fat_sectors.push_back(next++);
        fat.resize(fat.size() + per_fat_sector, kFree);
    }
    for (std::size_t i = old_fat_sectors; i < fat_sectors.size(); ++i) fat[fat_sectors[i]] = kFatSector;
    if (next > kLastRegular) return std::nullopt;
    for (const Placement& placement : placements) {
        for (std::size_t k = 0; k < placement.sectors.size(); ++k)
            fat[placement.sectors[k]] = k + 1 < placement.sectors.size() ? placement.sectors[k + 1] : kEndOfChain;
    }

    std::string out;
    out.reserve((std::size_t(next) + 1) * size);
    out.append(file);
    out.resize((std::size_t(next) + 1) * size, '\0');
    for (const Placement& placement : placements) {
        for (std::size_t k = 0; k < placement.sectors.size(); ++k) {
            char* at = out.data() + (std::size_t(placement.sectors[k]) + 1) * size;
            const std::size_t n = std::min(size, placement.bytes.size() - k * size);
            std::memcpy(at, placement.bytes.data() + k * size, n);
            std::memset(at + n, 0, size - n);
        }
        put32(out, layout.entry_at(placement.entry) + 120, static_cast<std::uint32_t>(placement.bytes.size()));
        put32(out, layout.entry_at(placement.entry) + 124, 0);
    }
    for (std::size_t i = 0; i < fat_sectors.size(); ++i) {
        const std::size_t at = (std::size_t(fat_sectors[i]) + 1) * size;
        for (std::size_t k = 0; k < per_fat_sector; ++k) put32(out, at + 4 * k, fat[i * per_fat_sector + k]);
        put32(out, kHeaderFatAt + 4 * i, fat_sectors[i]);
    }
    put32(out, 44, static_cast<std::uint32_t>(fat_sectors.size()));
    return out;
}

}  // namespace kestrane::worddoc
