// POSIX: open (relative to directory descriptors when the path is long), fstat, one
// read, close.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/any_length_path.h"
#include "docx/package/whole_file.h"

namespace kestrane::docx {

WholeFile read_whole_file(const std::filesystem::path& path, std::string& out, std::size_t limit) {
    // Non-blocking, so that a FIFO given a document's name cannot hang the open.
    Descriptor file(open_any_length(AT_FDCWD, path.native(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.get() < 0) return WholeFile::cannot_open;
    struct stat st;
    if (::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) return WholeFile::cannot_open;
    const auto size = static_cast<std::size_t>(st.st_size);
    if (size > limit) return WholeFile::too_large;

    out.resize(size);
    std::size_t got = 0;
    while (got < size) {
        ssize_t n = ::read(file.get(), out.data() + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return WholeFile::cannot_open;
        if (n == 0) break;  // the file shrank meanwhile
        got += static_cast<std::size_t>(n);
    }
    out.resize(got);
    return WholeFile::read;
}

}  // namespace kestrane::docx
