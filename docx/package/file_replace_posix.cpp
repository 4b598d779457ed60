// POSIX: the new content goes to an unnamed file in the document's directory where the
// system has them (named only once complete, so an interrupted run leaves nothing half
// written under any name), else to a new file under a short temporary name; it takes the
// old file's owner, group, extended attributes and mode, and is later flushed and swapped
// with the old file, which stays under the temporary name for the reaper (or, where names
// cannot be swapped, renamed over the old file, which is kept under a hard link). Every call is made
// relative to the directory's descriptor, so the path may have any length.
#include <fcntl.h>
#include <sys/random.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <random>
#include <string>

#include "common/any_length_path.h"
#include "docx/package/extended_attributes.h"
#include "docx/package/file_replace.h"
#include "docx/package/leftover_names.h"

namespace kestrane::docx {

namespace {

constexpr int kMaxLinks = 40;      // as the system follows at most
constexpr int kNameAttempts = 100;

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t done = ::write(fd, bytes.data(), bytes.size());
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(done));
    }
    return true;
}

std::uint64_t random_bits() {
    std::uint64_t value;
    if (::getrandom(&value, sizeof value, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof value)) return value;
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

bool read_link(int directory, const std::string& name, std::string& target) {
    target.assign(256, '\0');
    for (;;) {
        ssize_t n = ::readlinkat(directory, name.c_str(), target.data(), target.size());
        if (n < 0) return false;
        if (static_cast<std::size_t>(n) < target.size()) {
            target.resize(static_cast<std::size_t>(n));
            return true;
        }
        target.resize(target.size() * 2);
    }
}

// Follows links from the entry until it names no link; through_link tells whether any
// was followed.
bool follow_links(ParentDirectory& file, bool& through_link) {
    for (int hop = 0; hop <= kMaxLinks; ++hop) {
        struct stat st;
        if (::fstatat(file.directory.get(), file.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
        if (!S_ISLNK(st.st_mode)) return true;
        std::string target;
        if (!read_link(file.directory.get(), file.name, target) || target.empty()) return false;
        ParentDirectory next;
        if (!open_parent(target.front() == '/' ? AT_FDCWD : file.directory.get(), target, next)) return false;
        file = std::move(next);
        through_link = true;
    }
    errno = ELOOP;
    return false;
}

Reason why_not_writable() {
    return errno == EACCES || errno == EPERM || errno == EROFS || errno == ETXTBSY ? Reason::read_only
                                                                                  : Reason::cannot_write;
}

// The new file, with the name it has in the directory once it has one.
struct NewFile {
    Descriptor fd;
    std::string name;
};

bool create_unnamed(int directory, NewFile& file) {
#ifdef O_TMPFILE
    file.fd = Descriptor(::openat(directory, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    return bool(file.fd);
#else
    (void)directory;
    (void)file;
    return false;
#endif
}

bool create_named(int directory, NewFile& file) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string name = temporary_name(random_bits());
        file.fd = Descriptor(::openat(directory, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (file.fd) {
            file.name = std::move(name);
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

// Gives the unnamed file a temporary name: by its descriptor, which some systems allow only
// to the privileged (refused at once otherwise), else through /proc, which needs no
// privilege but has the system walk a path of /proc for every file.
bool link_unnamed(int directory, NewFile& file, FileCalls& calls) {
    char proc[64];
    std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", file.fd.get());
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string name = temporary_name(random_bits());
        if (calls.link(file.fd.get(), "", directory, name.c_str(), AT_EMPTY_PATH) != 0 &&
            (errno == EEXIST || calls.link(AT_FDCWD, proc, directory, name.c_str(), AT_SYMLINK_FOLLOW) != 0)) {
            if (errno == EEXIST) continue;
            return false;
        }
        file.name = std::move(name);
        return true;
    }
    return false;
}

// The bytes, then what the old file has: the owner first (changing it drops a file's
// capabilities), then the attributes, then the mode (which a set ACL would change).
Expected<void> fill(const NewFile& file, std::string_view bytes, int original, const struct stat& was) {
    if (!write_all(file.fd.get(), bytes)) return Reason::cannot_write;
    struct stat now;
    if (::fstat(file.fd.get(), &now) != 0) return Reason::cannot_write;
    if ((now.st_uid != was.st_uid || now.st_gid != was.st_gid) && ::fchown(file.fd.get(), was.st_uid, was.st_gid) != 0)
        return Reason::owner_not_kept;
    if (!copy_extended_attributes(original, file.fd.get())) return Reason::attributes_not_kept;
    if (::fchmod(file.fd.get(), was.st_mode & 07777) != 0) return Reason::mode_not_kept;
    return {};
}

}  // namespace

struct StagedFile {
    std::filesystem::path target;
    ParentDirectory file;  // the directory and the name of the file replaced
    bool through_link = false;
    NewFile made;
    DirectoryKey directory;
    std::uint64_t replaced_size = 0;
    bool placed = false;
};

void StagedFileDeleter::operator()(StagedFile* staged) const {
    if (!staged->placed && !staged->made.name.empty())
        ::unlinkat(staged->file.directory.get(), staged->made.name.c_str(), 0);
    delete staged;
}

Expected<Staged> stage_file(const std::filesystem::path& target, std::string_view bytes, FileCalls& calls) {
    Staged staged(new StagedFile);
    staged->target = target;
    ParentDirectory& file = staged->file;
    if (!open_parent(AT_FDCWD, target.native(), file) || !follow_links(file, staged->through_link))
        return Reason::cannot_write;
    const int directory = file.directory.get();
    if (::faccessat(directory, file.name.c_str(), W_OK, AT_EACCESS) != 0) return why_not_writable();
    Descriptor original(::openat(directory, file.name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat was, holder;
    if (!original || ::fstat(original.get(), &was) != 0 || !S_ISREG(was.st_mode) || ::fstat(directory, &holder) != 0)
        return Reason::cannot_write;
    staged->directory = {static_cast<std::uint64_t>(holder.st_dev), static_cast<std::uint64_t>(holder.st_ino)};
    staged->replaced_size = static_cast<std::uint64_t>(was.st_blocks) * 512;

    NewFile& made = staged->made;
    for (bool unnamed : {true, false}) {
        made = NewFile{};
        if (unnamed ? !create_unnamed(directory, made) : !create_named(directory, made)) {
            if (unnamed) continue;
            return Reason::cannot_write;
        }
        auto filled = fill(made, bytes, original.get(), was);
        if (!filled) return filled.reason();  // a named file goes with staged
        // An unnamed file that cannot be named is written again under a name.
        if (!unnamed || link_unnamed(directory, made, calls)) break;
    }
    return staged;
}

std::size_t staged_files_at_most() {
    // Two descriptors each (the file and its directory), a quarter of what the process may
    // open left to everything else.
    struct rlimit limit;
    const rlim_t open_at_most = ::getrlimit(RLIMIT_NOFILE, &limit) == 0 ? limit.rlim_cur : 1024;
    return static_cast<std::size_t>(std::clamp<rlim_t>(open_at_most / 4 * 3 / 2, 16, 4096));
}

void start_staged_writeback(StagedFile& staged) {
    ::sync_file_range(staged.made.fd.get(), 0, 0, SYNC_FILE_RANGE_WRITE);
}

bool flush_staged(StagedFile& staged, FileCalls& calls) { return calls.flush(staged.made.fd.get()) == 0; }

WholeFlush flush_staged_file_system(StagedFile& staged, FileCalls& calls) {
    if (calls.flush_file_system(staged.file.directory.get()) == 0) return WholeFlush::done;
    return errno == ENOTSUP ? WholeFlush::not_offered : WholeFlush::failed;
}

// Swaps the new file into its target's place, the old file staying under the temporary
// name: one change of the directory where linking the old file to a second name and then
// renaming take two, and, unlike a rename over an existing file, it has ext4 start no
// writeback of the new file while the directory is locked. False where the system cannot
// swap the two (the target then untouched), or when a directory had taken the target's
// name meanwhile (swapped back).
static bool exchange_staged(StagedFile& staged, FileCalls& calls) {
    const int directory = staged.file.directory.get();
    const char* made = staged.made.name.c_str();
    const char* target = staged.file.name.c_str();
    if (calls.exchange(directory, made, directory, target) != 0) return false;
    struct stat old;
    if (::fstatat(directory, made, &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(old.st_mode)) {
        // Put back; should that fail, the new file removed and the directory renamed back.
        if (calls.exchange(directory, made, directory, target) != 0 && ::unlinkat(directory, target, 0) == 0)
            ::renameat(directory, made, directory, target);
        return false;
    }
    return true;
}

Expected<std::filesystem::path> place_staged(StagedFile& staged, FileCalls& calls, bool keep_old) {
    if (!staged.made.fd.close()) return Reason::cannot_write;
    if (keep_old && !staged.through_link && exchange_staged(staged, calls)) {
        staged.placed = true;
        return staged.target.parent_path() / staged.made.name;
    }
    // Without the second name (none wanted, a link followed, none allowed here) the
    // rename frees the old file itself.
    const int directory = staged.file.directory.get();
    const std::string old = old_name(staged.made.name);
    const bool kept = keep_old && !staged.through_link &&
                      calls.link(directory, staged.file.name.c_str(), directory, old.c_str(), 0) == 0;
    if (calls.rename(directory, staged.made.name.c_str(), directory, staged.file.name.c_str()) != 0) {
        if (kept) ::unlinkat(directory, old.c_str(), 0);
        return Reason::cannot_write;
    }
    staged.placed = true;
    return kept ? staged.target.parent_path() / old : std::filesystem::path();
}

std::uint64_t replaced_size(const StagedFile& staged) { return staged.replaced_size; }

DirectoryKey staged_directory(const StagedFile& staged) { return staged.directory; }

bool flush_staged_directory(StagedFile& staged, FileCalls& calls) {
    return calls.flush_directory(staged.file.directory.get()) == 0;
}

int FileCalls::flush(Handle file) { return ::fsync(static_cast<int>(file)); }
int FileCalls::flush_directory(Handle directory) { return ::fsync(static_cast<int>(directory)); }
int FileCalls::flush_file_system(Handle directory) {
    // Local file systems whose syncfs writes back every file and directory and then has the
    // disk flush its cache, as fsync does for one file: ext2/3/4, XFS, Btrfs, F2FS, and
    // tmpfs, which has nothing to write. Elsewhere (network and user-space file systems
    // among them) syncfs may not reach the storage that fsync reaches.
    struct statfs fs;
    if (::fstatfs(static_cast<int>(directory), &fs) != 0) return -1;
    switch (static_cast<unsigned long>(fs.f_type)) {
        case 0xEF53:      // ext2, ext3, ext4
        case 0x58465342:  // XFS
        case 0x9123683E:  // Btrfs
        case 0xF2F52010:  // F2FS
        case 0x01021994:  // tmpfs
            return flush_whole(directory);
        default:
            errno = ENOTSUP;
            return -1;
    }
}
int FileCalls::flush_whole(Handle directory) {
    // syncfs writes some of the file system's own blocks (inode tables, where ext4 runs
    // without a journal) only after it has had the disk flush its cache; the fsync after
    // it has the disk flush again, once they are written.
    if (::syncfs(static_cast<int>(directory)) != 0) return -1;
    return ::fsync(static_cast<int>(directory));
}
int FileCalls::link(Handle from_directory, Name from, Handle to_directory, Name to, int flags) {
    return ::linkat(static_cast<int>(from_directory), from, static_cast<int>(to_directory), to, flags);
}
int FileCalls::rename(Handle from_directory, Name from, Handle to_directory, Name to) {
    return ::renameat(static_cast<int>(from_directory), from, static_cast<int>(to_directory), to);
}
int FileCalls::exchange(Handle from_directory, Name from, Handle to_directory, Name to) {
    return ::renameat2(static_cast<int>(from_directory), from, static_cast<int>(to_directory), to, RENAME_EXCHANGE);
}

FileCalls& system_file_calls() {
    static FileCalls calls;
    return calls;
}

}  // namespace kestrane::docx
