#pragma once
// Reaching what a path of any length names on POSIX systems. One call takes a path of
// at most PATH_MAX bytes; a longer one is opened a piece at a time, each piece relative
// to the directory the one before it opened, so no path is too long to be worked on.
// Only the *_posix.cpp files use this.
#include <sys/types.h>

#include <string>
#include <string_view>
#include <utility>

namespace kestrane {

// A file descriptor, closed with its owner.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor();

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    // Closes it now; false when the system reports an error (a write that failed late).
    bool close();

private:
    int fd_ = -1;
};

// openat(at, path, flags, mode) for a path of any length; at is a directory descriptor or
// AT_FDCWD. -1 with errno set on failure. Every component but the last is followed as
// the system follows it in one call.
int open_any_length(int at, std::string_view path, int flags, mode_t mode = 0);

// The directory holding a path's last component, opened so that it can be listed and
// synced (or, lacking the right to read it, only searched), and that component's name.
struct ParentDirectory {
    Descriptor directory;
    std::string name;
};

// False, with errno set, when the directory cannot be opened or the path names no entry
// of one (it is empty or ends in "." or "..").
bool open_parent(int at, std::string_view path, ParentDirectory& out);

}  // namespace kestrane
