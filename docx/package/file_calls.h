#pragma once
// The system calls by which the file store makes new files durable and puts them in
// place: flushing a file, a directory or a whole file system, linking and renaming. The store makes
// them only through this layer, so that a test can see their order and the bench can
// count the flushes; the default makes the system's own calls. They may be called from
// several threads at once.
#include <cstdint>
#include <filesystem>

namespace kestrane::docx {

class FileCalls {
public:
    // A file descriptor on POSIX systems, a HANDLE on Windows.
    using Handle = std::intptr_t;
    using Name = const std::filesystem::path::value_type*;

    virtual ~FileCalls() = default;
    // Each returns 0, or -1 with errno set (POSIX) when the call failed.
    // The file's content and attributes on the disk: fsync, FlushFileBuffers.
    virtual int flush(Handle file);
    // The entries made in a directory so far on the disk: fsync of the directory (on
    // Windows the rename itself writes through, and this does nothing).
    virtual int flush_directory(Handle directory);
    // Everything written to the file system holding directory so far, files and
    // directories, on the disk: syncfs. -1 with errno ENOTSUP where the file system is not
    // one known to flush all it holds so (only local ones are), and on Windows: the files
    // and directories are then flushed each on its own.
    virtual int flush_file_system(Handle directory);
    // That flush on whatever file system holds directory (POSIX: syncfs, then fsync of the
    // directory).
    static int flush_whole(Handle directory);
    // linkat (POSIX only).
    virtual int link(Handle from_directory, Name from, Handle to_directory, Name to, int flags);
    // renameat; on Windows a move over the target that writes through, with whole paths
    // and the directory handles unused.
    virtual int rename(Handle from_directory, Name from, Handle to_directory, Name to);
    // The two names swapped in one step (renameat2 with RENAME_EXCHANGE): the file named
    // from takes the place of the one named to, which is left under from. -1 where the
    // system or the file system does not offer that (and on Windows).
    virtual int exchange(Handle from_directory, Name from, Handle to_directory, Name to);
};

// The system's own calls.
FileCalls& system_file_calls();

}  // namespace kestrane::docx
