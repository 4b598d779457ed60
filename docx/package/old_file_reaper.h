#pragma once
// Removing replaced files in the background. Freeing a file's blocks can keep the caller
// waiting on the disk for longer than all the work of rewriting a document; a file still
// reachable under a second name is replaced without that wait, and the second name is
// removed here, away from the work. Every name handed over is gone once the reaper is.
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>

namespace kestrane::docx {

class OldFileReaper {
public:
    OldFileReaper() = default;
    OldFileReaper(const OldFileReaper&) = delete;
    OldFileReaper& operator=(const OldFileReaper&) = delete;
    // Removes what is still waiting, then stops.
    ~OldFileReaper();

    // Removes path soon; at once when too many are waiting already.
    void remove_later(std::filesystem::path path);

private:
    void run();

    // The reaper is woken for a batch at a time, not for every file: each wake-up is a
    // switch between threads.
    static constexpr std::size_t kBatch = 16;
    static constexpr std::size_t kMaxWaiting = 64;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::filesystem::path> waiting_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace kestrane::docx
