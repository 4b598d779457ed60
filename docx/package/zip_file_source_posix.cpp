// POSIX: the file opened by descriptor, so that a path of any length can be read.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "common/any_length_path.h"
#include "docx/package/zip_file_source.h"

namespace kestrane::docx {

zip_source_t* zip_file_source(const std::filesystem::path& path, zip_error_t* error) {
    const int fd = open_any_length(AT_FDCWD, path.native(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        zip_error_set(error, ZIP_ER_OPEN, errno);
        return nullptr;
    }
    FILE* file = ::fdopen(fd, "rb");
    if (!file) {
        zip_error_set(error, ZIP_ER_OPEN, errno);
        ::close(fd);
        return nullptr;
    }
    // The source owns the stream once made.
    zip_source_t* source = zip_source_filep_create(file, 0, -1, error);
    if (!source) std::fclose(file);
    return source;
}

}  // namespace kestrane::docx
