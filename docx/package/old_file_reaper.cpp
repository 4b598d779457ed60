#include "docx/package/old_file_reaper.h"

#include "docx/package/file_remove.h"

namespace kestrane::docx {

OldFileReaper::~OldFileReaper() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void OldFileReaper::remove_later(std::filesystem::path path) {
    {
        std::lock_guard lock(mutex_);
        if (waiting_.size() < kMaxWaiting) {
            waiting_.push_back(std::move(path));
            if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
            if (waiting_.size() % kBatch == 0) wake_.notify_one();
            return;
        }
    }
    remove_file(path);
}

void OldFileReaper::run() {
    std::deque<std::filesystem::path> batch;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || waiting_.size() >= kBatch; });
        if (waiting_.empty()) return;  // stopping, nothing left
        batch.swap(waiting_);
        lock.unlock();
        for (const auto& path : batch) remove_file(path);
        batch.clear();
        lock.lock();
    }
}

}  // namespace kestrane::docx
