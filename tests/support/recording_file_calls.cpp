#include "support/recording_file_calls.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

namespace kestrane::test {

namespace {

Inode inode_of(const struct stat& st) {
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

Inode inode_of_descriptor(docx::FileCalls::Handle fd) {
    struct stat st;
    return ::fstat(static_cast<int>(fd), &st) == 0 ? inode_of(st) : Inode{};
}

}  // namespace

Inode inode_of(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? inode_of(st) : Inode{};
}

bool RecordingFileCalls::allowed(const char* call) {
    int number;
    {
        std::lock_guard lock(mutex_);
        number = calls_++;
    }
    if (!before_call || before_call(call, number)) return true;
    errno = EIO;
    return false;
}

void RecordingFileCalls::note(FileEvent event) {
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(event));
}

int RecordingFileCalls::flush(Handle file) {
    if (!allowed("flush")) return -1;
    const int result = FileCalls::flush(file);
    if (result == 0) note({FileEvent::flushed, inode_of_descriptor(file), {}, {}});
    return result;
}

int RecordingFileCalls::flush_directory(Handle directory) {
    if (!allowed("flush_directory")) return -1;
    const int result = FileCalls::flush_directory(directory);
    if (result == 0) note({FileEvent::directory_flushed, {}, inode_of_descriptor(directory), {}});
    return result;
}

int RecordingFileCalls::link(Handle from_directory, Name from, Handle to_directory, Name to, int flags) {
    if (!allowed("link")) return -1;
    return FileCalls::link(from_directory, from, to_directory, to, flags);
}

int RecordingFileCalls::rename(Handle from_directory, Name from, Handle to_directory, Name to) {
    if (!allowed("rename")) return -1;
    // Noted before it is made: nothing may be renamed before the flush of its content
    // returned.
    struct stat moved;
    const bool known = ::fstatat(static_cast<int>(from_directory), from, &moved, AT_SYMLINK_NOFOLLOW) == 0;
    note({FileEvent::renamed, known ? inode_of(moved) : Inode{}, inode_of_descriptor(to_directory), to});
    return FileCalls::rename(from_directory, from, to_directory, to);
}

void RecordingFileCalls::note_line(const std::string& line) { note({FileEvent::line, {}, {}, line}); }

int RecordingFileCalls::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<FileEvent> RecordingFileCalls::events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

}  // namespace kestrane::test
