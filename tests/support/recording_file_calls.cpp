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

bool content_durable_before(const std::vector<FileEvent>& events, const Inode& file, std::size_t to) {
    std::size_t named = to;
    for (std::size_t i = 0; i < to; ++i)
        if (events[i].kind == FileEvent::linked && events[i].file == file) named = i;
    for (std::size_t i = 0; i < to; ++i) {
        if (events[i].kind == FileEvent::flushed && events[i].file == file) return true;
        if (events[i].kind == FileEvent::file_system_flushed && events[i].directory.device == file.device &&
            named < to && events[i].started > named)
            return true;
    }
    return false;
}

bool rename_durable_before(const std::vector<FileEvent>& events, std::size_t renamed, std::size_t to) {
    const Inode& directory = events[renamed].directory;
    for (std::size_t i = renamed + 1; i < to; ++i) {
        if (events[i].started <= renamed) continue;
        if (events[i].kind == FileEvent::directory_flushed && events[i].directory == directory) return true;
        if (events[i].kind == FileEvent::file_system_flushed && events[i].directory.device == directory.device)
            return true;
    }
    return false;
}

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

std::size_t RecordingFileCalls::noted() const {
    std::lock_guard lock(mutex_);
    return events_.size();
}

int RecordingFileCalls::flush(Handle file) {
    if (!allowed("flush")) return -1;
    const std::size_t started = noted();
    const int result = FileCalls::flush(file);
    if (result == 0) note({FileEvent::flushed, inode_of_descriptor(file), {}, {}, started});
    return result;
}

int RecordingFileCalls::flush_directory(Handle directory) {
    if (!allowed("flush_directory")) return -1;
    const std::size_t started = noted();
    const int result = FileCalls::flush_directory(directory);
    if (result == 0) note({FileEvent::directory_flushed, {}, inode_of_descriptor(directory), {}, started});
    return result;
}

int RecordingFileCalls::flush_file_system(Handle directory) {
    if (!allowed("flush_file_system")) return -1;
    const std::size_t started = noted();
    int result;
    switch (whole_flush) {
        case WholeFlush::refused:
            errno = ENOTSUP;
            return -1;
        case WholeFlush::always:
            result = FileCalls::flush_whole(directory);
            break;
        default:
            result = FileCalls::flush_file_system(directory);
    }
    if (result == 0) note({FileEvent::file_system_flushed, {}, inode_of_descriptor(directory), {}, started});
    return result;
}

int RecordingFileCalls::link(Handle from_directory, Name from, Handle to_directory, Name to, int flags) {
    if (!allowed("link")) return -1;
    const int result = FileCalls::link(from_directory, from, to_directory, to, flags);
    if (result == 0) {
        struct stat named;
        const bool known = ::fstatat(static_cast<int>(to_directory), to, &named, AT_SYMLINK_NOFOLLOW) == 0;
        note({FileEvent::linked, known ? inode_of(named) : Inode{}, inode_of_descriptor(to_directory), to});
    }
    return result;
}

void RecordingFileCalls::note_rename(Handle from_directory, Name from, Handle to_directory, Name to) {
    // Noted before it is made: nothing may be renamed before the flush of its content
    // returned.
    struct stat moved;
    const bool known = ::fstatat(static_cast<int>(from_directory), from, &moved, AT_SYMLINK_NOFOLLOW) == 0;
    note({FileEvent::renamed, known ? inode_of(moved) : Inode{}, inode_of_descriptor(to_directory), to});
}

int RecordingFileCalls::rename(Handle from_directory, Name from, Handle to_directory, Name to) {
    if (!allowed("rename")) return -1;
    note_rename(from_directory, from, to_directory, to);
    return FileCalls::rename(from_directory, from, to_directory, to);
}

int RecordingFileCalls::exchange(Handle from_directory, Name from, Handle to_directory, Name to) {
    if (!allowed("rename")) return -1;
    note_rename(from_directory, from, to_directory, to);
    return FileCalls::exchange(from_directory, from, to_directory, to);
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
