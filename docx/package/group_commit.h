#pragma once
// Making replaced files durable together (group commit). Each file is written beside its
// target at once, by the caller; a thread of the commit then takes every file queued
// meanwhile as one group: it flushes their content all at once, renames each whose flush
// returned over its target, flushes each directory touched once, and only then reports
// each replacement done. So a file is never in its target's place before a flush covering
// its content has returned, and a replacement counts as done only once its rename is
// durable, while the caller goes on writing the next files during the flushes.
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "docx/package/expected.h"
#include "docx/package/file_calls.h"
#include "docx/package/file_replace.h"
#include "docx/package/flush_crew.h"
#include "docx/package/old_file_reaper.h"

namespace kestrane::docx {

// One file's replacement once its new content is written: done when the file is durable
// in its place, or failed, the target then being as it was.
class PendingReplacement {
public:
    bool done() const;
    // Waits until it is done: nothing, or cannot_write when the flush or the rename failed.
    Expected<void> wait() const;
    void finish(Expected<void> outcome);

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable finished_;
    std::optional<Expected<void>> outcome_;
};

class GroupCommit {
public:
    explicit GroupCommit(FileCalls& calls = system_file_calls());
    GroupCommit(const GroupCommit&) = delete;
    GroupCommit& operator=(const GroupCommit&) = delete;
    // Finishes every replacement queued, then stops.
    ~GroupCommit();

    // Writes bytes to a new file beside target now and queues it; fails at once with the
    // reasons of stage_file. Waits first while many files are queued already, so that
    // the files held open stay few. Safe to call from several threads at once.
    Expected<std::shared_ptr<const PendingReplacement>> replace(const std::filesystem::path& target,
                                                                std::string_view bytes);

private:
    struct Queued {
        Staged file;
        std::shared_ptr<PendingReplacement> pending;
    };
    void run();
    void commit(std::vector<Queued>& group);

    static constexpr std::size_t kMaxQueued = 256;
    static constexpr std::size_t kFlushesAtOnce = 8;

    FileCalls& calls_;
    OldFileReaper reaper_;
    FlushCrew crew_{kFlushesAtOnce};
    std::mutex mutex_;
    std::condition_variable queued_;
    std::condition_variable room_;
    std::deque<Queued> queue_;
    bool stopping_ = false;
    std::thread committer_;
};

}  // namespace kestrane::docx
