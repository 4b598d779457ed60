#pragma once
// Making replaced files durable together (group commit). Each file is written beside its
// target at once, by the caller; a thread of the commit then takes every file queued
// meanwhile as one group and makes rounds of flushes, each round doing two things at
// once: the content of the files just taken reaches the disk, and so do the renames made
// in the round before. After a round, the files it finished are reported done and those
// it flushed are renamed over their targets, to be made durable by the next round. So a
// file is never in its target's place before a flush covering its content has returned,
// a replacement counts as done only once its rename is durable, and each round costs one
// wait on the disk for every file the callers wrote during the round before, while they
// go on writing.
//
// A round flushes each file system touched whole (one syncfs) where the system offers
// that, and otherwise each file and each directory touched on its own, all at once.
// Without flushes (measuring what they cost), each round renames what was queued.
#include <chrono>
#include <condition_variable>
#include <cstdint>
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
    // reaper: given, it removes the old files (shared with others), else one of its own.
    // flush: false, nothing is flushed and each file is done once renamed.
    explicit GroupCommit(FileCalls& calls = system_file_calls(), std::shared_ptr<OldFileReaper> reaper = nullptr,
                         bool flush = true);
    GroupCommit(const GroupCommit&) = delete;
    GroupCommit& operator=(const GroupCommit&) = delete;
    // Finishes every replacement queued, then stops.
    ~GroupCommit();

    // Writes bytes to a new file beside target now and queues it; fails at once with the
    // reasons of stage_file. Waits first while many files are unfinished already, so that
    // the descriptors held open stay within what the process may open. Safe to call from
    // several threads at once.
    Expected<std::shared_ptr<const PendingReplacement>> replace(const std::filesystem::path& target,
                                                                std::string_view bytes);

private:
    struct Queued {
        Staged file;
        std::shared_ptr<PendingReplacement> pending;
        std::filesystem::path old;  // the old file's second name, for the reaper
    };
    void run();
    // One round: the content of every file of group and the renames of every file of
    // renamed on the disk. Gives, for each file of group, whether its content is.
    std::vector<char> flush_round(std::vector<Queued>& group, std::vector<Queued>& renamed);
    // Renames each file of group whose content is on the disk; finishes the others.
    void rename_flushed(std::vector<Queued>& group, const std::vector<char>& flushed, std::vector<Queued>& renamed);
    void finish(Queued& file, Expected<void> outcome);

    static constexpr std::size_t kFlushesAtOnce = 8;
    static constexpr std::size_t kRoundFiles = 32;
    static constexpr std::chrono::milliseconds kRoundGap{10};

    FileCalls& calls_;
    const bool flush_;
    const std::size_t max_unfinished_;
    std::shared_ptr<OldFileReaper> reaper_;
    FlushCrew crew_{kFlushesAtOnce};
    std::mutex mutex_;
    std::condition_variable queued_;
    std::condition_variable room_;
    std::deque<Queued> queue_;
    std::size_t unfinished_ = 0;  // queued, or taken and not yet finished
    std::chrono::steady_clock::time_point last_round_;  // when the last round began
    bool stopping_ = false;
    std::thread committer_;
};

}  // namespace kestrane::docx
