#include "common/any_length_path.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace kestrane {

namespace {

// Intermediate directories need only be searched, as in a path the system resolves itself.
#ifdef O_PATH
constexpr int kSearchOnly = O_PATH;
#else
constexpr int kSearchOnly = O_RDONLY;
#endif

}  // namespace

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

Descriptor::~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
}

bool Descriptor::close() {
    return ::close(std::exchange(fd_, -1)) == 0;
}

int open_any_length(int at, std::string_view path, int flags, mode_t mode) {
    if (path.size() < PATH_MAX) return ::openat(at, std::string(path).c_str(), flags, mode);
    Descriptor held;
    std::size_t start = 0;
    if (path.front() == '/') {
        held = Descriptor(::open("/", kSearchOnly | O_DIRECTORY | O_CLOEXEC));
        if (!held) return -1;
        at = held.get();
        while (start < path.size() && path[start] == '/') ++start;
    }
    while (path.size() - start >= PATH_MAX) {
        // As many whole components as one call takes.
        const std::size_t cut = path.rfind('/', start + PATH_MAX - 1);
        if (cut == std::string_view::npos || cut <= start) {
            errno = ENAMETOOLONG;
            return -1;
        }
        Descriptor next(::openat(at, std::string(path.substr(start, cut - start)).c_str(),
                                 kSearchOnly | O_DIRECTORY | O_CLOEXEC));
        if (!next) return -1;
        held = std::move(next);
        at = held.get();
        start = cut + 1;
        while (start < path.size() && path[start] == '/') ++start;
    }
    const std::string rest(start < path.size() ? path.substr(start) : std::string_view("."));
    return ::openat(at, rest.c_str(), flags, mode);
}

bool open_parent(int at, std::string_view path, ParentDirectory& out) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    const std::size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") {
        errno = EINVAL;
        return false;
    }
    const std::string_view directory = slash == std::string_view::npos ? std::string_view(".")
                                       : slash == 0                    ? std::string_view("/")
                                                                       : path.substr(0, slash);
    int fd = open_any_length(at, directory, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 && errno == EACCES) fd = open_any_length(at, directory, kSearchOnly | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    out.directory = Descriptor(fd);
    out.name = std::string(name);
    return true;
}

}  // namespace kestrane
