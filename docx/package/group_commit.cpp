/*
 * Carries each staged file through threads that share one mutex. replace stages and queues it, and
 * the starter moves queued files to writing_ after starting their writeback. The flusher takes
 * both lists in rounds and passes the files it made durable to the renamer; the next round covers
 * those renames before the files finish as done. A failed flush or rename finishes the file at
 * once with an error, and unfinished_ bounds the files in flight.
 */
#include "docx/package/group_commit.h"

#include <algorithm>
#include <map>

namespace kestrane::docx {

bool PendingReplacement::done() const {
    std::lock_guard lock(mutex_);
    return outcome_.has_value();
}

Expected<void> PendingReplacement::wait() const {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return outcome_.has_value(); });
    return *outcome_;
}

// The outcome is set under the lock so that wait's predicate sees it, and waiters are notified
// after the lock is released.
void PendingReplacement::finish(Expected<void> outcome) {
    {
        std::lock_guard lock(mutex_);
        outcome_ = outcome;
    }
    finished_.notify_all();
}

GroupCommit::GroupCommit(FileCalls& calls, std::shared_ptr<OldFileReaper> reaper, bool flush)
    : calls_(calls),
      flush_(flush),
      max_unfinished_(staged_files_at_most()),
      reaper_(reaper ? std::move(reaper) : std::make_shared<OldFileReaper>()),
      flusher_([this] { flush_rounds(); }) {
    // Without flushes no starter or renamer runs: the flusher renames queued files itself.
    if (!flush_) return;
    starter_ = std::thread([this] {
        serve(queue_, starting_, writing_, wake_starter_, [this](std::vector<Queued>& files) { return start_writeback(files); });
    });
    renamer_ = std::thread([this] {
        serve(to_rename_, renaming_, renamed_, wake_renamer_, [this](std::vector<Queued>& files) { return rename_all(files); });
    });
}

GroupCommit::~GroupCommit() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_flusher_.notify_one();
    flusher_.join();  // once every file is finished
    {
        std::lock_guard lock(mutex_);
        // The stage threads stop only after the flusher has returned, because its last rounds
        // still hand files to the renamer and wait for them to come back.
        stages_stopping_ = true;
    }
    wake_starter_.notify_one();
    wake_renamer_.notify_one();
    if (starter_.joinable()) starter_.join();
    if (renamer_.joinable()) renamer_.join();
}

Expected<std::shared_ptr<const PendingReplacement>> GroupCommit::replace(const std::filesystem::path& target,
                                                                         std::string_view bytes) {
    // The old files are removed off the commit's threads, however slowly the disk frees
    // them: whoever makes new ones waits while too many are waiting.
    reaper_->wait_for_room();
    auto staged = stage_file(target, bytes, calls_);
    if (!staged) return staged.reason();
    auto pending = std::make_shared<PendingReplacement>();
    bool wake;
    {
        std::unique_lock lock(mutex_);
        // Blocks while max_unfinished_ files are in flight. The first of a synced commit holds the
        // reaper, and finish releases it when the count returns to zero.
        room_.wait(lock, [this] { return unfinished_ < max_unfinished_; });
        if (unfinished_++ == 0 && flush_) reaper_->hold();
        const Clock::time_point now = Clock::now();
        if (last_queued_ != Clock::time_point{}) {
            const Clock::duration interval = std::min<Clock::duration>(now - last_queued_, kRoundGap);
            // A running average moved by one eighth of each gap, capped at kRoundGap: from 0 ms, a
            // gap of 8 ms makes it 1 ms.
            queue_interval_ += (interval - queue_interval_) / 8;
        }
        last_queued_ = now;
        queue_.push_back({std::move(*staged), pending, {}});
        // The flusher waits for the first file of a round, and looks again when many are
        // waiting; otherwise it wakes when the round is due. The starter waits for the
        // first file queued after those it took.
        wake = queue_.size() == 1 || queue_.size() + writing_.size() == max_unfinished_ / 4;
    }
    // Testing == rather than >= wakes the threads once, as the backlog reaches a quarter of
    // max_unfinished_ (256 of Windows' 1024), not for every later file.
    if (wake) {
        wake_flusher_.notify_one();
        if (flush_) wake_starter_.notify_one();
    }
    return std::shared_ptr<const PendingReplacement>(std::move(pending));
}

bool GroupCommit::round_due(Clock::time_point now, Clock::time_point& look_again) const {
    // Stopping, or a backlog of a quarter of max_unfinished_, starts the round without waiting for
    // quiet.
    if (stopping_ || queue_.size() + writing_.size() >= max_unfinished_ / 4) return true;
    // Quiet is eight average gaps, held between 5 and 100 ms. With a 2 ms average, the round is
    // due 16 ms after the last file, or 100 ms after the last round began, whichever comes first.
    const Clock::duration quiet = std::clamp<Clock::duration>(queue_interval_ * 8, kQuiet, kRoundGap);
    const Clock::time_point due = std::min(last_round_ + kRoundGap, last_queued_ + quiet);
    look_again = due;
    return now >= due;
}

void GroupCommit::flush_rounds() {
    std::vector<Queued> group, renamed, flushed_files;
    std::unique_lock lock(mutex_);
    for (;;) {
        if (queue_.empty() && writing_.empty() && renamed_.empty()) {
            // Exits only when no file remains anywhere, including in the starter's or renamer's
            // hands, since those come back for another round.
            if (stopping_ && !starting_ && to_rename_.empty() && !renaming_) return;
            wake_flusher_.wait(lock);
            continue;
        }
        const Clock::time_point now = Clock::now();
        Clock::time_point look_again;
        if (flush_ && !round_due(now, look_again)) {
            wake_flusher_.wait_until(lock, look_again);
            continue;
        }
        last_round_ = now;
        // renamed takes every rename made since the previous round began; this round's flushes
        // cover them.
        group.swap(writing_);
        std::move(queue_.begin(), queue_.end(), std::back_inserter(group));
        queue_.clear();
        renamed.swap(renamed_);
        lock.unlock();

        if (!flush_) {
            for (Queued& file : rename_all(group)) finish(file, {});
        } else {
            // The renames this round covered are done; the files it flushed go to the
            // renamer, to be covered by a round begun after their renames.
            const std::vector<char> flushed = flush_round(group, renamed);
            for (Queued& file : renamed) finish(file, {});
            for (std::size_t i = 0; i < group.size(); ++i) {
                // A file whose flush failed is finished before any rename, so its target keeps its
                // old content and its temporary is removed.
                if (flushed[i])
                    flushed_files.push_back(std::move(group[i]));
                else
                    finish(group[i], Reason::cannot_write);
            }
            if (!flushed_files.empty()) {
                {
                    std::lock_guard hand(mutex_);
                    std::move(flushed_files.begin(), flushed_files.end(), std::back_inserter(to_rename_));
                }
                wake_renamer_.notify_one();
            }
        }
        group.clear();
        renamed.clear();
        flushed_files.clear();
        lock.lock();
    }
}

void GroupCommit::serve(std::vector<Queued>& from, bool& busy, std::vector<Queued>& into,
                        std::condition_variable& wake, const Stage& work) {
    std::vector<Queued> files;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake.wait(lock, [&] { return stages_stopping_ || !from.empty(); });
        // A stop with files still queued processes them first; only a stop with nothing left ends
        // the stage.
        if (from.empty()) return;
        files.swap(from);
        busy = true;
        lock.unlock();
        std::vector<Queued> done = work(files);
        files.clear();
        lock.lock();
        std::move(done.begin(), done.end(), std::back_inserter(into));
        busy = false;
        // The flusher may wait for these, having found nothing else.
        lock.unlock();
        wake_flusher_.notify_one();
        lock.lock();
    }
}

std::vector<GroupCommit::Queued> GroupCommit::start_writeback(std::vector<Queued>& files) {
    flush_crew_.run(files.size(), [&](std::size_t i) { start_staged_writeback(*files[i].file); });
    for (Queued& file : files) file.writing = true;
    return std::move(files);
}

std::vector<char> GroupCommit::flush_round(std::vector<Queued>& group, std::vector<Queued>& renamed) {
    // Every new file's writes under way before any flush waits for one.
    std::vector<StagedFile*> idle;
    // Files the flusher took before the starter reached them are still idle, and their writeback
    // starts here.
    for (Queued& file : group)
        if (!file.writing) idle.push_back(file.file.get());
    flush_crew_.run(idle.size(), [&](std::size_t i) { start_staged_writeback(*idle[i]); });

    // Each file system touched flushed whole, where it can be.
    std::map<std::uint64_t, WholeFlush> systems;
    for (auto* files : {&group, &renamed})
        for (Queued& file : *files) {
            const std::uint64_t device = staged_directory(*file.file).device;
            // Each device is asked once for a whole flush, whether its files carry new content or
            // renames to make durable.
            if (!systems.contains(device)) systems[device] = flush_staged_file_system(*file.file, calls_);
        }

    // Elsewhere each new file and each directory renamed into, at once.
    std::vector<char> flushed(group.size());
    std::vector<std::size_t> files;
    for (std::size_t i = 0; i < group.size(); ++i) {
        const WholeFlush whole = systems[staged_directory(*group[i].file).device];
        // A failed whole flush leaves the entry false, so the file finishes as failed; only
        // not_offered falls back to flushing each file.
        flushed[i] = whole == WholeFlush::done;
        if (whole == WholeFlush::not_offered) files.push_back(i);
    }
    std::map<DirectoryKey, StagedFile*> directories;  // each by one file renamed into it
    for (Queued& file : renamed) {
        const DirectoryKey key = staged_directory(*file.file);
        // emplace keeps the first file seen for each directory, so each directory is flushed once
        // however many renames landed in it.
        if (systems[key.device] == WholeFlush::not_offered) directories.emplace(key, file.file.get());
    }
    std::vector<StagedFile*> holders;
    for (const auto& [key, file] : directories) holders.push_back(file);
    // Per-file flushes take indices below files.size() and directory flushes the rest, all in one
    // batch.
    flush_crew_.run(files.size() + holders.size(), [&](std::size_t k) {
        if (k < files.size())
            flushed[files[k]] = flush_staged(*group[files[k]].file, calls_);
        else
            flush_staged_directory(*holders[k - files.size()], calls_);  // in place whatever it reports
    });
    return flushed;
}

std::vector<GroupCommit::Queued> GroupCommit::rename_all(std::vector<Queued>& group) {
    // Several at once: most of a rename's work is outside its directory's lock.
    std::vector<Expected<std::filesystem::path>> placed(group.size(), Reason::cannot_write);
    rename_crew_.run(group.size(), [&](std::size_t i) { placed[i] = place_staged(*group[i].file, calls_, true); });
    std::vector<Queued> renamed;
    renamed.reserve(group.size());
    for (std::size_t i = 0; i < group.size(); ++i) {
        if (!placed[i]) {
            finish(group[i], placed[i].reason());
            continue;
        }
        // finish gives this path and size to the reaper; an empty path gives it nothing.
        group[i].old = std::move(*placed[i]);
        group[i].old_size = replaced_size(*group[i].file);
        renamed.push_back(std::move(group[i]));
    }
    return renamed;
}

void GroupCommit::finish(Queued& file, Expected<void> outcome) {
    file.file.reset();  // its descriptors closed, a temporary not renamed removed
    file.pending->finish(outcome);
    if (!file.old.empty()) reaper_->hand_over(std::move(file.old), file.old_size);
    {
        std::lock_guard lock(mutex_);
        if (--unfinished_ == 0 && flush_) reaper_->release();
    }
    room_.notify_one();
}

}  // namespace kestrane::docx
