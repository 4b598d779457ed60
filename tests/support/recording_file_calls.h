#pragma once
// The file store's flushes and renames as the system saw them: a layer over the system's
// own calls that notes each flush once it has returned and each rename as it is made, naming the file or directory by
// its inode, so that a test can check their order against each other and against what
// else it notes (the pane's lines). A call can be made to fail, or to end the process.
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
    enum Kind { flushed, directory_flushed, renamed, line } kind;
    Inode file;       // flushed: the file; renamed: the file moved
    Inode directory;  // directory_flushed: it; renamed: where the file went
    std::string text;  // renamed: the new name; line: the pane's line
};

class RecordingFileCalls : public docx::FileCalls {
public:
    int flush(Handle file) override;
    int flush_directory(Handle directory) override;
    int link(Handle from_directory, Name from, Handle to_directory, Name to, int flags) override;
    int rename(Handle from_directory, Name from, Handle to_directory, Name to) override;

    // Notes a line of the pane at this point.
    void note_line(const std::string& line);
    std::vector<FileEvent> events() const;

    // Called before each call is made with its name ("flush", "flush_directory", "link"
    // or "rename") and its number (from 0, over all calls in the order they are made);
    // false makes the call fail with EIO.
    std::function<bool(const std::string& call, int number)> before_call;
    // How many calls were made.
    int calls() const;

private:
    bool allowed(const char* call);
    void note(FileEvent event);

    mutable std::mutex mutex_;
    std::vector<FileEvent> events_;
    int calls_ = 0;
};

}  // namespace kestrane::test
