#pragma once
// Storing changed parts back into a package's own file. Every other entry is copied as
// it was, compressed bytes and all; the new archive is written to a temporary file beside
// the original, which then takes the original's place in one rename. On any failure the
// original stays byte for byte as it was.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "docx/package/changed_part.h"
#include "docx/package/expected.h"
#include "docx/package/old_file_reaper.h"
#include "docx/package/part_deflate.h"

namespace kestrane::docx {

// Compression level for rewritten parts going through libzip: fast, since it is paid once
// per changed part of every document, while the size gained by stronger levels on XML is
// small.
inline constexpr int kRewriteCompressionLevel = 1;

// Replaces the named parts of the package at path. cannot_write when the package cannot be
// reopened for writing, a part is not in it, or the new file cannot be written or renamed.
Expected<void> store_parts(const std::filesystem::path& path, const std::vector<ChangedPart>& parts);

// The same, given the package file's bytes as they were read: the new archive is made in
// memory and written in one go. An archive too unusual to be copied that way (zip64,
// encryption, entries that disagree with the central directory) goes through libzip as
// above. Keep one store to reuse its buffers from document to document.
class PackageStore {
public:
    Expected<void> store(const std::filesystem::path& path, std::string_view original,
                         const std::vector<ChangedPart>& parts);

private:
    PartDeflater deflater_;
    std::string archive_;
    OldFileReaper reaper_;
};

}  // namespace kestrane::docx
