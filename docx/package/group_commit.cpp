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

GroupCommit::GroupCommit(FileCalls& calls) : calls_(calls), committer_([this] { run(); }) {}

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
    auto staged = stage_file(target, bytes, true);
    if (!staged) return staged.reason();
    auto pending = std::make_shared<PendingReplacement>();
    {
        std::unique_lock lock(mutex_);
        room_.wait(lock, [this] { return queue_.size() < kMaxQueued; });
        queue_.push_back({std::move(*staged), pending});
    }
    queued_.notify_one();
    return std::shared_ptr<const PendingReplacement>(std::move(pending));
}

void GroupCommit::run() {
    std::vector<Queued> group;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            queued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;
            group.assign(std::make_move_iterator(queue_.begin()), std::make_move_iterator(queue_.end()));
            queue_.clear();
        }
        room_.notify_all();
        commit(group);
        group.clear();
    }
}

void GroupCommit::commit(std::vector<Queued>& group) {
    // Every file's content on the disk, the flushes issued at once.
    std::vector<char> flushed(group.size());
    crew_.run(group.size(), [&](std::size_t i) { flushed[i] = flush_staged(*group[i].file, calls_); });

    // Only then in place; a file whose flush failed is not renamed.
    std::vector<Expected<void>> outcomes(group.size());
    std::vector<std::filesystem::path> old(group.size());
    std::map<DirectoryKey, std::size_t> directories;  // each directory touched, by one file in it
    for (std::size_t i = 0; i < group.size(); ++i) {
        if (!flushed[i]) {
            outcomes[i] = Reason::cannot_write;
            continue;
        }
        auto placed = place_staged(*group[i].file, calls_, true);
        if (!placed) {
            outcomes[i] = placed.reason();
            continue;
        }
        old[i] = std::move(*placed);
        directories.emplace(staged_directory(*group[i].file), i);
    }

    // Each directory's renames on the disk, once for all of its files.
    std::vector<std::size_t> holders;
    for (const auto& [key, i] : directories) holders.push_back(i);
    crew_.run(holders.size(), [&](std::size_t k) { flush_staged_directory(*group[holders[k]].file, calls_); });

    for (std::size_t i = 0; i < group.size(); ++i) {
        group[i].pending->finish(outcomes[i]);
        if (!old[i].empty()) reaper_.remove_later(std::move(old[i]));
    }
}

}  // namespace kestrane::docx
