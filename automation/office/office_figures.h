#pragma once
// What the office processes of a factory cost: how often one was started, how long the
// starts took, and the most memory any of them held.
#include <chrono>
#include <cstddef>
#include <mutex>

namespace kestrane::office {

struct OfficeFigures {
    int starts = 0;
    std::chrono::steady_clock::duration start_time{};  // all starts together
    std::chrono::steady_clock::duration longest_start{};
    std::size_t peak_bytes = 0;                        // the largest peak resident size
};

// Figures shared between a factory and the sessions it made, which add to them.
class FigureBook {
public:
    void started(std::chrono::steady_clock::duration took) {
        std::lock_guard lock(mutex_);
        ++figures_.starts;
        figures_.start_time += took;
        if (took > figures_.longest_start) figures_.longest_start = took;
    }
    void peak(std::size_t bytes) {
        std::lock_guard lock(mutex_);
        if (bytes > figures_.peak_bytes) figures_.peak_bytes = bytes;
    }
    OfficeFigures figures() const {
        std::lock_guard lock(mutex_);
        return figures_;
    }

private:
    mutable std::mutex mutex_;
    OfficeFigures figures_;
};

}  // namespace kestrane::office
