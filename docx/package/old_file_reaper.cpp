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

void OldFileReaper::queue(std::filesystem::path path) {
    waiting_.push_back(path.native());
    waiting_count_.store(waiting_.size(), std::memory_order_relaxed);
    if (threads_.empty())
        for (std::size_t k = 0; k < at_once_; ++k) threads_.emplace_back([this] { run(); });
    if (waiting_.size() % kBatch == 0) wake_.notify_one();
}

void OldFileReaper::hand_over(std::filesystem::path path) {
    std::lock_guard lock(mutex_);
    queue(std::move(path));
}

void OldFileReaper::wait_for_room() {
    if (waiting_count_.load(std::memory_order_relaxed) < kMaxWaitingEach * at_once_) return;
    std::unique_lock lock(mutex_);
    room_.wait(lock, [this] { return waiting_.size() < kMaxWaitingEach * at_once_; });
}

void OldFileReaper::remove_later(std::filesystem::path path) {
    {
        std::lock_guard lock(mutex_);
        if (waiting_.size() < kMaxWaitingEach * at_once_) {
            queue(std::move(path));
            return;
        }
    }
    remove_file(path);
}

void OldFileReaper::run() {
    // Removals wait for the documents: run in what the workers leave of the cores.
    lower_this_thread_priority();
    std::vector<std::filesystem::path::string_type> batch;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || waiting_.size() >= kBatch; });
        if (waiting_.empty()) return;  // stopping, nothing left
        // One batch, the rest left to the other threads.
        const std::size_t count = std::min(waiting_.size(), kBatch);
        batch.assign(std::make_move_iterator(waiting_.begin()), std::make_move_iterator(waiting_.begin() + count));
        waiting_.erase(waiting_.begin(), waiting_.begin() + count);
        waiting_count_.store(waiting_.size(), std::memory_order_relaxed);
        if (waiting_.size() >= kBatch) wake_.notify_one();
        room_.notify_all();
        lock.unlock();
        for (const auto& name : batch) remove_file(name);
        batch.clear();
        lock.lock();
    }
}

}  // namespace kestrane::docx
