#include "docx/package/old_file_reaper.h"

#include <algorithm>

#include "common/thread_priority.h"
#include "docx/package/file_remove.h"

namespace kestrane::docx {

OldFileReaper::~OldFileReaper() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& thread : threads_) thread.join();
}

bool OldFileReaper::full() {
    const bool full = waiting_.size() >= files_at_most_ || waiting_bytes_ >= kBytesAtMost;
    full_.store(full, std::memory_order_relaxed);
    return full;
}

bool OldFileReaper::removal_due() const {
    if (waiting_.size() * 2 >= files_at_most_ || waiting_bytes_ * 2 >= kBytesAtMost) return !waiting_.empty();
    return holders_ == 0 && waiting_.size() >= (draining_ ? 1 : kBatch);
}

void OldFileReaper::queue(std::filesystem::path path, std::uint64_t size) {
    waiting_.push_back({path.native(), size});
    waiting_bytes_ += size;
    full();
    if (threads_.empty())
        for (std::size_t k = 0; k < at_once_; ++k) threads_.emplace_back([this] { run(); });
    // A thread that waits is woken when a batch is due; the others take one as they finish
    // theirs.
    if (removal_due()) wake_.notify_one();
}

void OldFileReaper::hand_over(std::filesystem::path path, std::uint64_t size) {
    std::lock_guard lock(mutex_);
    queue(std::move(path), size);
}

void OldFileReaper::wait_for_room() {
    if (!full_.load(std::memory_order_relaxed)) return;
    std::unique_lock lock(mutex_);
    room_.wait(lock, [this] { return !full(); });
}

void OldFileReaper::remove_later(std::filesystem::path path, std::uint64_t size) {
    {
        std::lock_guard lock(mutex_);
        if (!full()) {
            queue(std::move(path), size);
            return;
        }
    }
    remove_file(path);
}

void OldFileReaper::hold() { holders_.fetch_add(1); }

void OldFileReaper::release() {
    bool due;
    {
        std::lock_guard lock(mutex_);
        holders_.fetch_sub(1);
        draining_ = true;
        due = removal_due();
    }
    if (due) wake_.notify_all();
}

void OldFileReaper::run() {
    // Removals wait for the documents: run in what the workers leave of the cores.
    lower_this_thread_priority();
    std::vector<Waiting> batch;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || removal_due(); });
        if (waiting_.empty()) return;  // stopping, nothing left
        // One batch, the rest left to the other threads.
        const std::size_t count = std::min(waiting_.size(), kBatch);
        batch.assign(std::make_move_iterator(waiting_.begin()), std::make_move_iterator(waiting_.begin() + count));
        waiting_.erase(waiting_.begin(), waiting_.begin() + count);
        for (const Waiting& file : batch) waiting_bytes_ -= file.size;
        full();
        if (stopping_ || removal_due()) wake_.notify_one();
        room_.notify_all();
        lock.unlock();
        for (const Waiting& file : batch) remove_file(file.name);
        batch.clear();
        lock.lock();
    }
}

}  // namespace kestrane::docx
