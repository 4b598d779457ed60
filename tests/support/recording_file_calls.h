#pragma once
// The file store's flushes, links and renames as the system saw them: a layer over the
// system's own calls that notes each flush once it has returned and each link and rename
// as it is made, naming the file, directory or file system by its inode (its device), so
// that a test can check their order against each other and against what else it notes
// (the pane's lines). A call can be made to fail, or to end the process.
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "docx/package/file_calls.h"

namespace kestrane::test {

struct Inode {
    std::uint64_t device = 0, node = 0;
    bool operator==(const Inode&) const = default;
};
// The inode a path names now; {} when it names none.
Inode inode_of(const std::string& path);

struct FileEvent {
    enum Kind { flushed, directory_flushed, file_system_flushed, linked, renamed, line } kind;
    Inode file;       // flushed: the file; linked: the file named; renamed: the file moved
    Inode directory;  // directory_flushed: it; file_system_flushed: one on it (its device
                      // is the file system's); linked, renamed: where the name went
    std::string text;  // linked, renamed: the new name; line: the pane's line
    // A flush: the number of events noted before it began (it covers what they did).
    std::size_t started = 0;
};

// Whether a flush covering the content of file returned before events[to]: a flush of
// the file itself, or one of its file system begun after the file was named.
bool content_durable_before(const std::vector<FileEvent>& events, const Inode& file, std::size_t to);
// Whether the rename noted at events[renamed] was made durable before events[to]: a flush
// of the directory it went to, or of that directory's file system, begun after it.
bool rename_durable_before(const std::vector<FileEvent>& events, std::size_t renamed, std::size_t to);

class RecordingFileCalls : public docx::FileCalls {
public:
    int flush(Handle file) override;
    int flush_directory(Handle directory) override;
    // As the system's own calls, or refused (ENOTSUP: the store then flushes each file
    // and directory on its own), or made on any file system the test runs on.
    enum class WholeFlush { as_the_system, refused, always };
    WholeFlush whole_flush = WholeFlush::always;
    int flush_file_system(Handle directory) override;
    int link(Handle from_directory, Name from, Handle to_directory, Name to, int flags) override;
    int rename(Handle from_directory, Name from, Handle to_directory, Name to) override;
    // Noted as a rename of the file named from (and made to fail as one: "rename").
    int exchange(Handle from_directory, Name from, Handle to_directory, Name to) override;

    // Notes a line of the pane at this point.
    void note_line(const std::string& line);
    std::vector<FileEvent> events() const;

    // Called before each call is made with its name ("flush", "flush_directory",
    // "flush_file_system", "link" or "rename") and its number (from 0, over all calls in the order they are made);
    // false makes the call fail with EIO.
    std::function<bool(const std::string& call, int number)> before_call;
    // How many calls were made.
    int calls() const;

private:
    bool allowed(const char* call);
    void note(FileEvent event);
    void note_rename(Handle from_directory, Name from, Handle to_directory, Name to);
    std::size_t noted() const;

    mutable std::mutex mutex_;
    std::vector<FileEvent> events_;
    int calls_ = 0;
};

}  // namespace kestrane::test
