#pragma once
// Replacing a file's content all at once: the new bytes go to a temporary file beside it,
// which takes the file's permission bits and then its place in one rename, so that a
// reader sees either the old file or the new one, never part of either.
#include <filesystem>
#include <string_view>

#include "docx/package/old_file_reaper.h"

namespace kestrane::docx {

// False when the temporary file cannot be made, written or renamed; the file is then as
// it was and nothing is left beside it. Given a reaper, the old file is kept under a
// second name until the rename is done and then left to the reaper to remove, where the
// file system allows that.
bool replace_file(const std::filesystem::path& target, std::string_view bytes, OldFileReaper* reaper = nullptr);

}  // namespace kestrane::docx
