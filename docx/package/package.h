#pragma once
// A read-only view of an opened .docx package (a zip archive, read through libzip).
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "docx/package/expected.h"

struct zip;
struct libdeflate_decompressor;

namespace kestrane::docx {

// The most any one part may inflate to; a larger part counts as damaged.
inline constexpr std::size_t kPartSizeCap = std::size_t(256) << 20;

// Files up to this size may be read whole before their archive is opened.
inline constexpr std::size_t kInMemoryLimit = std::size_t(16) << 20;

class Package {
public:
    // The file's content decides, not its name: a file that is no zip archive is named by
    // what it holds (content_kind.h). Two entries naming the same part (names compare
    // without regard to ASCII case) make a package damaged.
    static Expected<Package> open(const std::filesystem::path& path);
    // The same, but a file of up to kInMemoryLimit bytes is read whole into file_bytes
    // (reused from one document to the next; it must outlive the package): one read
    // instead of many small ones.
    static Expected<Package> open(const std::filesystem::path& path, std::string& file_bytes);

    // A package file already in memory (bytes must outlive the package).
    static Expected<Package> open_bytes(const std::string& bytes);

    Package(Package&& other) noexcept;
    Package& operator=(Package&& other) noexcept;
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;
    ~Package();

    bool has_part(std::string_view part_name) const;

    // Replaces out with the part's inflated bytes (the buffer is reused, and grows only as
    // real output comes, whatever the part declares; what it held is overwritten, never
    // cleared first, so that only room beyond its size is filled anew). A missing part, a read error, more
    // than `cap` bytes, declared or real, or a real size other than the declared one, is
    // damaged.
    Expected<void> read(std::string_view part_name, std::string& out,
                        std::size_t cap = kPartSizeCap) const;

    // Every entry name of the archive, in archive order.
    std::vector<std::string> part_names() const;

    // The libzip handle, for code that copies the archive.
    zip* archive() const { return archive_; }

private:
    explicit Package(zip* archive) : archive_(archive) {}
    // Takes over the archive; one in which two entries name the same part is damaged.
    static Expected<Package> checked(zip* archive);
    long long locate(std::string_view part_name) const;

    struct InflaterFree {
        void operator()(libdeflate_decompressor* inflater) const;
    };

    zip* archive_ = nullptr;
    // Made at the first part inflated and kept for the others: making one zeroes its state.
    mutable std::unique_ptr<libdeflate_decompressor, InflaterFree> inflater_;
};

}  // namespace kestrane::docx
