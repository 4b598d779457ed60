/*
 * Runs a batch of indexed calls across the crew threads and the caller. run publishes the call and
 * counters under mutex_ and wakes threads waiting in serve, and every thread takes indices through
 * work until all calls have returned. turn_ keeps one batch at a time on those shared counters.
 */
#include "docx/package/flush_crew.h"

namespace kestrane::docx {

FlushCrew::FlushCrew(std::size_t at_once) {
    for (std::size_t k = 1; k < at_once; ++k) crew_.emplace_back([this] { serve(); });
}

FlushCrew::~FlushCrew() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    started_.notify_all();
    for (auto& thread : crew_) thread.join();
}

void FlushCrew::work(std::unique_lock<std::mutex>& lock) {
    while (call_ && next_ < count_) {
        // Each index is claimed under the lock, so no two threads make the same call; the pointer
        // is copied first because run clears call_ after the last return.
        const std::size_t item = next_++;
        const auto* call = call_;
        lock.unlock();
        (*call)(item);
        lock.lock();
        if (++returned_ == count_) finished_.notify_all();
    }
}

void FlushCrew::serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
        started_.wait(lock, [this] { return stopping_ || (call_ && next_ < count_); });
        if (stopping_) return;
        work(lock);
    }
}

void FlushCrew::run(std::size_t count, const std::function<void(std::size_t)>& call) {
    if (count == 0) return;
    std::lock_guard turn(turn_);
    std::unique_lock lock(mutex_);
    call_ = &call;
    count_ = count;
    next_ = returned_ = 0;
    // As many of the crew as there are calls beyond the caller's own.
    for (std::size_t k = 1; k < count && k <= crew_.size(); ++k) started_.notify_one();
    work(lock);
    finished_.wait(lock, [&] { return returned_ == count_; });
    call_ = nullptr;
}

}  // namespace kestrane::docx
