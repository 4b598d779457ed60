#pragma once
// Replacing a file's content all at once: the new bytes go to a temporary file in the same
// directory, which takes the file's owner, group, extended attributes (ACLs and security
// labels among them) and permission bits, and then its place in one rename, so that a
// reader sees either the old file or the new one, never part of either. A link is
// followed: the file it names is replaced and the link stays.
#include <filesystem>
#include <string_view>

#include "docx/package/expected.h"
#include "docx/package/old_file_reaper.h"

namespace kestrane::docx {

struct ReplaceOptions {
    // Sync the new file before the rename and the directory after it, so that a crash of
    // the system leaves either the old content or the new: the rename may otherwise reach
    // the disk before the data it names.
    bool sync = true;
    // Given, the old file is kept under a second name until the rename is done and then
    // left to the reaper to remove, where the file system allows that.
    OldFileReaper* reaper = nullptr;
};

// On failure the file is as it was and nothing is left beside it: read_only when the user
// may not write it, owner_not_kept, attributes_not_kept or mode_not_kept when the new file
// cannot be given what the old one has, cannot_write when it cannot be made, written or
// renamed.
Expected<void> replace_file(const std::filesystem::path& target, std::string_view bytes,
                            const ReplaceOptions& options = {});

}  // namespace kestrane::docx
