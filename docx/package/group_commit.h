#pragma once
// Making replaced files durable together (group commit). Each file is written beside its
// target at once, by the caller, and queued; the commit's starter has the disk begin
// writing it. The commit's flusher makes rounds of flushes, one after another: each round
// takes every file queued meanwhile and every rename made since the round before began,
// and makes their content and those renames durable at once. The files it flushed go to
// the commit's renamer, which renames them over their targets while the next round is
// flushed; the renames it covered count as done. So a file is never in its target's place
// before a flush covering its content has returned, a replacement counts as done only
// once a flush begun after its rename has returned, and the disk is kept writing and
// flushing while the callers go on writing and the renamer renaming.
//
// A round flushes each file system touched whole (one syncfs) where the system offers
// that, and otherwise each file and each directory touched on its own, all at once.
// Without flushes (measuring what they cost), each round renames what was queued.
//
// While synced files are unfinished the reaper is held: the old files wait (up to half of
// its room) instead of being removed alongside the new files' writes and flushes, each
// removal slowing them; they are removed once the commit has nothing left to finish.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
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
    using Clock = std::chrono::steady_clock;
    struct Queued {
        Staged file;
        std::shared_ptr<PendingReplacement> pending;
        std::filesystem::path old;  // the old file's second name, for the reaper
        std::uint64_t old_size = 0;  // the disk space it holds
        bool writing = false;       // its writeback started
    };
    // The flusher: rounds of flushes (without flushes: of renames) until stopped with
    // nothing left.
    void flush_rounds();
    // A stage of its own thread: takes every file of from (busy while it works on them)
    // and gives what work returns to into. The starter starts the writeback of each file
    // queued (so that the disk writes while the round before is flushed), the renamer
    // renames what the rounds flushed.
    using Stage = std::function<std::vector<Queued>(std::vector<Queued>&)>;
    void serve(std::vector<Queued>& from, bool& busy, std::vector<Queued>& into, std::condition_variable& wake,
               const Stage& work);
    std::vector<Queued> start_writeback(std::vector<Queued>& files);
    // Whether the next round is due, with the lock held; else when to look again.
    bool round_due(Clock::time_point now, Clock::time_point& look_again) const;
    // One round: the content of every file of group and the renames of every file of
    // renamed on the disk. Gives, for each file of group, whether its content is.
    std::vector<char> flush_round(std::vector<Queued>& group, std::vector<Queued>& renamed);
    // Renames each file of group over its target, several at once, and gives those
    // renamed; finishes the others.
    std::vector<Queued> rename_all(std::vector<Queued>& group);
    void finish(Queued& file, Expected<void> outcome);

    static constexpr std::size_t kFlushesAtOnce = 8;
    static constexpr std::size_t kRenamesAtOnce = 8;
    // Each round costs flushes of the disk and holds the file system's own blocks under
    // write for a moment (where the callers change them too) however few its files: a
    // round begins at most this often, unless the callers have stopped queueing (no file
    // queued for several of the usual intervals between files, and at least kQuiet) or
    // many files are waiting.
    static constexpr std::chrono::milliseconds kRoundGap{100};
    static constexpr std::chrono::milliseconds kQuiet{5};

    FileCalls& calls_;
    const bool flush_;
    const std::size_t max_unfinished_;
    std::shared_ptr<OldFileReaper> reaper_;
    FlushCrew flush_crew_{kFlushesAtOnce};  // the starter's and the flusher's
    FlushCrew rename_crew_{kRenamesAtOnce};
    std::mutex mutex_;
    std::condition_variable wake_flusher_;
    std::condition_variable wake_starter_;
    std::condition_variable wake_renamer_;
    std::condition_variable room_;
    std::vector<Queued> queue_;          // written, not yet taken by a round
    std::vector<Queued> writing_;        // their writeback started, not yet taken
    bool starting_ = false;              // the starter holds files
    std::vector<Queued> to_rename_;      // flushed, for the renamer
    bool renaming_ = false;              // the renamer holds files
    std::vector<Queued> renamed_;        // renamed since the last round began
    std::size_t unfinished_ = 0;         // queued, or taken and not yet finished
    Clock::time_point last_round_;       // when the last round began
    Clock::time_point last_queued_;      // when the last file was queued
    Clock::duration queue_interval_{};   // between files queued, on average of late
    bool stopping_ = false;
    bool stages_stopping_ = false;       // set once the flusher has stopped
    std::thread flusher_;
    std::thread starter_;
    std::thread renamer_;
};

}  // namespace kestrane::docx
