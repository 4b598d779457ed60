// POSIX: the access check the system makes for the user's effective identity (mode bits,
// ACLs, a read-only file system, an immutable file), through the file's directory so
// that a path of any length can be judged.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "common/any_length_path.h"
#include "docx/package/write_access.h"

namespace kestrane::docx {

Expected<void> check_writable(const std::filesystem::path& path) {
    ParentDirectory parent;
    const bool whole = path.native().size() < PATH_MAX;
    if (!whole && !open_parent(AT_FDCWD, path.native(), parent)) return Reason::cannot_open;
    const int checked = whole ? ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS)
                              : ::faccessat(parent.directory.get(), parent.name.c_str(), W_OK, AT_EACCESS);
    if (checked == 0) return {};
    switch (errno) {
        case EACCES:
        case EPERM:
        case EROFS:
        case ETXTBSY:
            return Reason::read_only;
        default:
            return Reason::cannot_open;
    }
}

}  // namespace kestrane::docx
