#pragma once
// Removing replaced files in the background. Freeing a file's blocks can keep the caller
// waiting on the disk for longer than all the work of rewriting a document; a file still
// reachable under a second name is replaced without that wait, and the second name is
// removed here, away from the work. Every name handed over is gone once the reaper is.
// Where the file system tells the disk of every freed block (mounted with online
// discard), each removal waits for the disk on its own: a reaper serving many workers
// removes several files at once.
// Its threads take the least share of the processor (common/thread_priority.h): while
// the workers keep every core busy, removals wait for them.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

namespace kestrane::docx {

class OldFileReaper {
public:
    // Removes up to at_once files at a time, each on a thread of its own.
    explicit OldFileReaper(std::size_t at_once = 1) : at_once_(at_once < 1 ? 1 : at_once) {}
    OldFileReaper(const OldFileReaper&) = delete;
    OldFileReaper& operator=(const OldFileReaper&) = delete;
    // Removes what is still waiting, then stops.
    ~OldFileReaper();

    // Removes path soon; at once when too many are waiting already.
    void remove_later(std::filesystem::path path);
    // Removes path soon, however many are waiting: for a caller that must not wait on the
    // disk, and waits with wait_for_room before it makes more old files instead.
    void hand_over(std::filesystem::path path);
    // Waits while too many files are waiting.
    void wait_for_room();

private:
    void run();
    // Queues path, with the lock held.
    void queue(std::filesystem::path path);

    // A thread is woken for a batch at a time, not for every file: each wake-up is a
    // switch between threads.
    static constexpr std::size_t kBatch = 16;
    static constexpr std::size_t kMaxWaitingEach = 512;  // for each thread
    const std::size_t at_once_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable room_;
    // Kept as strings: a path also holds each of its parts, several times the memory.
    std::deque<std::filesystem::path::string_type> waiting_;
    // waiting_.size(), for wait_for_room to read without the lock: a reaper thread may hold
    // the lock and, at its priority, wait long for a core.
    std::atomic<std::size_t> waiting_count_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;  // started with the first file
};

}  // namespace kestrane::docx
