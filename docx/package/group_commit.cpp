#include "docx/package/group_commit.h"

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
      committer_([this] { run(); }) {}

GroupCommit::~GroupCommit() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_one();
    committer_.join();
}

Expected<std::shared_ptr<const PendingReplacement>> GroupCommit::replace(const std::filesystem::path& target,
                                                                         std::string_view bytes) {
    auto staged = stage_file(target, bytes, calls_);
    if (!staged) return staged.reason();
    auto pending = std::make_shared<PendingReplacement>();
    {
        std::unique_lock lock(mutex_);
        room_.wait(lock, [this] { return unfinished_ < max_unfinished_; });
        ++unfinished_;
        queue_.push_back({std::move(*staged), pending, {}});
    }
    queued_.notify_one();
    return std::shared_ptr<const PendingReplacement>(std::move(pending));
}

void GroupCommit::run() {
    std::vector<Queued> group, renamed;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            // Renames waiting for their flush make the next round too, with whatever has
            // been queued meanwhile.
            queued_.wait(lock, [&] { return stopping_ || !queue_.empty() || !renamed.empty(); });
            // Each round costs flushes of the disk and holds the file system's own blocks
            // under write for a moment (where the callers change them too) however few its
            // files: it waits until many are queued or a while after the round before.
            if (flush_)
                queued_.wait_until(lock, last_round_ + kRoundGap,
                                   [&] { return stopping_ || queue_.size() >= kRoundFiles; });
            last_round_ = std::chrono::steady_clock::now();
            if (queue_.empty() && renamed.empty()) return;
            group.assign(std::make_move_iterator(queue_.begin()), std::make_move_iterator(queue_.end()));
            queue_.clear();
        }
        const std::vector<char> flushed = flush_ ? flush_round(group, renamed) : std::vector<char>(group.size(), 1);
        for (Queued& file : renamed) finish(file, {});
        renamed.clear();
        rename_flushed(group, flushed, renamed);
        if (!flush_) {
            for (Queued& file : renamed) finish(file, {});
            renamed.clear();
        }
        group.clear();
    }
}

std::vector<char> GroupCommit::flush_round(std::vector<Queued>& group, std::vector<Queued>& renamed) {
    // Every new file's writes under way before any flush waits for one.
    crew_.run(group.size(), [&](std::size_t i) { start_staged_writeback(*group[i].file); });

    // Each file system touched flushed whole, where it can be.
    std::map<std::uint64_t, WholeFlush> systems;
    for (auto* files : {&group, &renamed})
        for (Queued& file : *files) {
            const std::uint64_t device = staged_directory(*file.file).device;
            if (!systems.contains(device)) systems[device] = flush_staged_file_system(*file.file, calls_);
        }

    // Elsewhere each new file and each directory renamed into, at once.
    std::vector<char> flushed(group.size());
    std::vector<std::size_t> files;
    for (std::size_t i = 0; i < group.size(); ++i) {
        const WholeFlush whole = systems[staged_directory(*group[i].file).device];
        flushed[i] = whole == WholeFlush::done;
        if (whole == WholeFlush::not_offered) files.push_back(i);
    }
    std::map<DirectoryKey, StagedFile*> directories;  // each by one file renamed into it
    for (Queued& file : renamed) {
        const DirectoryKey key = staged_directory(*file.file);
        if (systems[key.device] == WholeFlush::not_offered) directories.emplace(key, file.file.get());
    }
    std::vector<StagedFile*> holders;
    for (const auto& [key, file] : directories) holders.push_back(file);
    crew_.run(files.size() + holders.size(), [&](std::size_t k) {
        if (k < files.size())
            flushed[files[k]] = flush_staged(*group[files[k]].file, calls_);
        else
            flush_staged_directory(*holders[k - files.size()], calls_);  // in place whatever it reports
    });
    return flushed;
}

void GroupCommit::rename_flushed(std::vector<Queued>& group, const std::vector<char>& flushed,
                                 std::vector<Queued>& renamed) {
    // Several at once: most of a rename's work is outside its directory's lock.
    std::vector<Expected<std::filesystem::path>> placed(group.size(), Reason::cannot_write);
    crew_.run(group.size(), [&](std::size_t i) {
        if (flushed[i]) placed[i] = place_staged(*group[i].file, calls_, true);
    });
    for (std::size_t i = 0; i < group.size(); ++i) {
        if (!placed[i]) {
            finish(group[i], placed[i].reason());
            continue;
        }
        group[i].old = std::move(*placed[i]);
        renamed.push_back(std::move(group[i]));
    }
}

void GroupCommit::finish(Queued& file, Expected<void> outcome) {
    file.file.reset();  // its descriptors closed, a temporary not renamed removed
    file.pending->finish(outcome);
    if (!file.old.empty()) reaper_->remove_later(std::move(file.old));
    {
        std::lock_guard lock(mutex_);
        --unfinished_;
    }
    room_.notify_one();
}

}  // namespace kestrane::docx
