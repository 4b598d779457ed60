#include "automation/com/watchdog.h"

namespace kestrane::automation::com {

Watchdog::Watchdog() : thread_([this] { run(); }) {}

Watchdog::~Watchdog() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

Watchdog::Guard Watchdog::arm(std::chrono::milliseconds deadline, std::function<void()> expire) {
    {
        std::lock_guard lock(mutex_);
        armed_ = true;
        fired_ = false;
        deadline_ = std::chrono::steady_clock::now() + deadline;
        expire_ = std::move(expire);
    }
    wake_.notify_all();
    return Guard(*this);
}

Watchdog::Guard::~Guard() {
    {
        std::lock_guard lock(owner_.mutex_);
        owner_.armed_ = false;
        owner_.expire_ = nullptr;
    }
    owner_.wake_.notify_all();
}

bool Watchdog::Guard::fired() const {
    std::lock_guard lock(owner_.mutex_);
    return owner_.fired_;
}

void Watchdog::run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (!armed_ || fired_) {
            wake_.wait(lock);
            continue;
        }
        if (wake_.wait_until(lock, deadline_) == std::cv_status::timeout && armed_ && !fired_ &&
            std::chrono::steady_clock::now() >= deadline_) {
            fired_ = true;
            // Run unlocked: the action may take a moment (ending a process).
            auto expire = expire_;
            lock.unlock();
            if (expire) expire();
            lock.lock();
        }
    }
}

}  // namespace kestrane::automation::com
