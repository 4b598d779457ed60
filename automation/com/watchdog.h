#pragma once
// A thread that runs an action when a call has not returned by its deadline: the way to
// end a call that would otherwise never return (a dialog in the word processor).
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace kestrane::automation::com {

class Watchdog {
public:
    Watchdog();
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    // While a Guard lives, `expire` runs once on the watchdog's thread if the deadline
    // passes first. One guard at a time.
    class Guard {
    public:
        ~Guard();
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
        // Whether the deadline passed and `expire` ran.
        bool fired() const;

    private:
        friend class Watchdog;
        explicit Guard(Watchdog& owner) : owner_(owner) {}
        Watchdog& owner_;
    };
    Guard arm(std::chrono::milliseconds deadline, std::function<void()> expire);

private:
    void run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool armed_ = false;
    bool fired_ = false;
    bool stopping_ = false;
    std::chrono::steady_clock::time_point deadline_;
    std::function<void()> expire_;
    std::thread thread_;
};

}  // namespace kestrane::automation::com
