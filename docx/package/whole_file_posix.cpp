// POSIX: open (relative to directory descriptors when the path is long), fstat, one
// read, close.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "common/any_length_path.h"
#include "docx/package/whole_file.h"

namespace kestrane::docx {

namespace {

// Reads up to size bytes from the start; false on a read error.
bool read_up_to(int fd, std::string& out, std::size_t size) {
    out.resize(size);
    std::size_t got = 0;
    while (got < size) {
        ssize_t n = ::read(fd, out.data() + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;  // the end, or the file shrank meanwhile
        got += static_cast<std::size_t>(n);
    }
    out.resize(got);
    return true;
}

// Opens a regular file for reading, its size in size; an invalid descriptor otherwise.
Descriptor open_regular(const std::filesystem::path& path, std::size_t& size) {
    // Non-blocking, so that a FIFO given a document's name cannot hang the open.
    Descriptor file(open_any_length(AT_FDCWD, path.native(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.get() < 0) return file;
    struct stat st;
    if (::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) return Descriptor();
    size = static_cast<std::size_t>(st.st_size);
    return file;
}

}  // namespace

WholeFile read_whole_file(const std::filesystem::path& path, std::string& out, std::size_t limit) {
    std::size_t size = 0;
    Descriptor file = open_regular(path, size);
    if (!file) return WholeFile::cannot_open;
    if (size > limit) return WholeFile::too_large;
    return read_up_to(file.get(), out, size) ? WholeFile::read : WholeFile::cannot_open;
}

WholeFile read_file_start(const std::filesystem::path& path, std::string& out, std::size_t size) {
    std::size_t file_size = 0;
    Descriptor file = open_regular(path, file_size);
    if (!file) return WholeFile::cannot_open;
    return read_up_to(file.get(), out, std::min(size, file_size)) ? WholeFile::read : WholeFile::cannot_open;
}

}  // namespace kestrane::docx
