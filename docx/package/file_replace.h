#pragma once
// Replacing a file's content all at once: the new bytes go to a temporary file in the same
// directory, which takes the file's owner, group, extended attributes (ACLs and security
// labels among them) and permission bits, and then its place in one rename, so that a
// reader sees either the old file or the new one, never part of either. A link is
// followed: the file it names is replaced and the link stays.
//
// The steps are also offered one by one (stage, flush, place, flush the directory), so
// that many files can be made durable together (group_commit.h). Whoever takes them one
// by one keeps the order that makes a replacement survive a crash of the system: a file
// is placed only after its flush returned, and counts as replaced only once the
// directory holding it was flushed after the rename.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "docx/package/expected.h"
#include "docx/package/file_calls.h"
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
    // The calls that flush and rename.
    FileCalls* calls = &system_file_calls();
};

// On failure the file is as it was and nothing is left beside it: read_only when the user
// may not write it, owner_not_kept, attributes_not_kept or mode_not_kept when the new file
// cannot be given what the old one has, cannot_write when it cannot be made, written,
// flushed or renamed.
Expected<void> replace_file(const std::filesystem::path& target, std::string_view bytes,
                            const ReplaceOptions& options = {});

// A new file written completely beside the file it is to replace, with that file's owner,
// attributes and mode, under a temporary name; not yet flushed nor in place. Whatever of
// it is not in place when it goes is removed.
struct StagedFile;
struct StagedFileDeleter {
    void operator()(StagedFile* file) const;
};
using Staged = std::unique_ptr<StagedFile, StagedFileDeleter>;

// Fails with the reasons of replace_file. The file's writeback is left to whoever flushes
// it, off the caller's thread where the flush is made elsewhere (group_commit.h); calls
// names it (the link of an unnamed file).
Expected<Staged> stage_file(const std::filesystem::path& target, std::string_view bytes,
                            FileCalls& calls = system_file_calls());

// How many staged files may be held at once, unfinished: each holds descriptors open, and
// the process may have only so many.
std::size_t staged_files_at_most();

// Starts writing its content to the disk without waiting for it (POSIX:
// sync_file_range), so that many files' writes are under way together before their
// flushes wait for them; nothing where the system has no such call.
void start_staged_writeback(StagedFile& file);

// Flushes its content and attributes to the disk; false when that failed.
bool flush_staged(StagedFile& file, FileCalls& calls);

// Flushes everything written so far to the file system holding it, this file and every
// other, its directory and every other (FileCalls::flush_file_system).
enum class WholeFlush { done, failed, not_offered };
WholeFlush flush_staged_file_system(StagedFile& file, FileCalls& calls);

// Renames it over its target. keep_old: the old file is kept under a second name (the
// temporary one, the two swapped in one step where the system can), which is returned for
// the reaper (empty when the file system allowed none). cannot_write when
// the rename failed: the target is then as it was and nothing is left beside it.
Expected<std::filesystem::path> place_staged(StagedFile& file, FileCalls& calls, bool keep_old);

// The disk space held by the file it replaces (its blocks), which placing it with keep_old
// leaves to the reaper; 0 where placing it frees the old file itself.
std::uint64_t replaced_size(const StagedFile& file);

// The directory that holds it: staged files with equal keys are in one directory.
struct DirectoryKey {
    std::uint64_t device = 0;
    std::uint64_t node = 0;
    bool operator==(const DirectoryKey&) const = default;
    auto operator<=>(const DirectoryKey&) const = default;
};
DirectoryKey staged_directory(const StagedFile& file);

// Flushes the directory holding it, with the rename made there; false when that failed
// (the new content is in place all the same).
bool flush_staged_directory(StagedFile& file, FileCalls& calls);

}  // namespace kestrane::docx
