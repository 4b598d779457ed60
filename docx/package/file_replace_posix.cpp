// POSIX: mkstemp beside the file, one write, the old mode bits, rename; the old file kept
// under a hard link for the reaper.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "docx/package/file_replace.h"

namespace kestrane::docx {

namespace {

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t done = ::write(fd, bytes.data(), bytes.size());
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(done));
    }
    return true;
}

}  // namespace

bool replace_file(const std::filesystem::path& target, std::string_view bytes, OldFileReaper* reaper) {
    struct stat st;
    if (::stat(target.c_str(), &st) != 0) return false;
    std::string temp = target.native() + ".XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    bool ok = write_all(fd, bytes) && ::fchmod(fd, st.st_mode & 07777) == 0;
    ok = ::close(fd) == 0 && ok;
    // Without a link (none allowed here, or the name taken) the rename frees the old file.
    const std::string old = temp + "-old";
    const bool linked = ok && reaper && ::link(target.c_str(), old.c_str()) == 0;
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    if (linked && ok) reaper->remove_later(old);
    else if (linked) ::unlink(old.c_str());
    return ok;
}

}  // namespace kestrane::docx
