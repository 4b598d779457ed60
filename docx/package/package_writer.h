#pragma once
// Storing changed parts back into a package's own file. Every other entry is copied as
// it was, compressed bytes and all; the new archive is made in memory and then takes the
// original's place all at once (file_replace.h). On any failure the original stays byte
// for byte as it was.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "docx/package/changed_part.h"
#include "docx/package/expected.h"
#include "docx/package/group_commit.h"
#include "docx/package/old_file_reaper.h"
#include "docx/package/part_deflate.h"

namespace kestrane::docx {

// Compression level for rewritten parts going through libzip: fast, since it is paid once
// per changed part of every document, while the size gained by stronger levels on XML is
// small.
inline constexpr int kRewriteCompressionLevel = 1;

// The largest package file rewritten; a larger one cannot be written.
inline constexpr std::size_t kLargestRewrite = std::size_t(1) << 30;

// The new archive for an old one whose entries libzip must copy (zip64, encryption,
// entries that disagree with the central directory), made in memory through libzip.
// cannot_write when a part is not in it, damaged when an entry cannot be copied.
Expected<void> rewrite_through_libzip(std::string_view archive, const std::vector<ChangedPart>& parts,
                                      std::string& out);

// Keep one store to reuse its buffers from document to document.
class PackageStore {
public:
    // sync: whether each stored file is synced to the disk before it takes the old one's
    // place (file_replace.h). commit: given, each file is put in place through it, a
    // synced one made durable together with those stored close to it (group_commit.h),
    // by all the stores that share it, and sync is the commit's; without it each file is
    // put in place here, waiting for the disk on its own when synced. reaper: given,
    // the old files stored over are removed by it (shared with other stores), else by a
    // reaper of this store's own.
    explicit PackageStore(bool sync = true, std::shared_ptr<GroupCommit> commit = nullptr,
                          std::shared_ptr<OldFileReaper> reaper = nullptr)
        : sync_(sync),
          commit_(std::move(commit)),
          reaper_(reaper ? std::move(reaper) : std::make_shared<OldFileReaper>()) {}

    // Replaces the named parts of the package at path. original is the package file's
    // bytes as they were read, or empty when it was too large to be read whole; the
    // file is then read now. Fails with the reasons of replace_file, or cannot_write
    // when a part is not in the package. Through a commit the new file is written but
    // not yet in place: the replacement returned tells when it is (and whether it got
    // there); otherwise none is returned and the file is in place.
    Expected<std::shared_ptr<const PendingReplacement>> store(const std::filesystem::path& path,
                                                              std::string_view original,
                                                              const std::vector<ChangedPart>& parts);

private:
    bool sync_;
    std::shared_ptr<GroupCommit> commit_;
    PartDeflater deflater_;
    std::string archive_;
    std::string whole_;  // a package file too large to have been read whole before
    std::shared_ptr<OldFileReaper> reaper_;
};

}  // namespace kestrane::docx
