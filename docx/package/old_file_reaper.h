#pragma once
// Removing replaced files in the background. Freeing a file's blocks can keep the caller
// waiting on the disk for longer than all the work of rewriting a document; a file still
// reachable under a second name is replaced without that wait, and the second name is
// removed here, away from the work. Every name handed over is gone once the reaper is.
// Where the file system tells the disk of every freed block (mounted with online
// discard), each removal waits for the disk on its own: a reaper serving many workers
// removes several files at once. Those removals slow the disk's writes and flushes as much
// as they are slowed by them: whoever is making new files durable may hold the removals
// back meanwhile, up to half of the room.
// Its threads take the least share of the processor (common/thread_priority.h): while
// the workers keep every core busy, removals wait for them.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

namespace kestrane::docx {

class OldFileReaper {
public:
    // Removes up to at_once files at a time, each on a thread of its own.
    explicit OldFileReaper(std::size_t at_once = 1)
        : at_once_(at_once < 1 ? 1 : at_once), files_at_most_(kFilesEach * at_once_) {}
    OldFileReaper(const OldFileReaper&) = delete;
    OldFileReaper& operator=(const OldFileReaper&) = delete;
    // Removes what is still waiting, then stops.
    ~OldFileReaper();

    // size: the disk space the file holds. Removes path soon; at once when the room is
    // full.
    void remove_later(std::filesystem::path path, std::uint64_t size);
    // Removes path soon, however full the room: for a caller that must not wait on the
    // disk, and waits with wait_for_room before it makes more old files instead.
    void hand_over(std::filesystem::path path, std::uint64_t size);
    // Waits while the room is full: too many files waiting, or too much disk space.
    void wait_for_room();
    // Between hold and release (by any number of callers at once) nothing is removed
    // until half of the room is taken; the last release has every file waiting removed.
    void hold();
    void release();

private:
    struct Waiting {
        // Kept as a string: a path also holds each of its parts, several times the memory.
        std::filesystem::path::string_type name;
        std::uint64_t size;
    };
    void run();
    // Queues path, with the lock held.
    void queue(std::filesystem::path path, std::uint64_t size);
    // With the lock held; full() also keeps full_ up to date.
    bool full();
    bool removal_due() const;

    // A thread is woken for a batch at a time, not for every file: each wake-up is a
    // switch between threads.
    static constexpr std::size_t kBatch = 16;
    static constexpr std::size_t kFilesEach = 4096;  // waiting at most, for each thread
    // Waiting at most, in all: the disk space not yet given back.
    static constexpr std::uint64_t kBytesAtMost = std::uint64_t(1) << 30;
    const std::size_t at_once_;
    const std::size_t files_at_most_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable room_;
    std::deque<Waiting> waiting_;
    std::uint64_t waiting_bytes_ = 0;
    // Whether the room was full when last looked at with the lock, for wait_for_room to read
    // without it while there is room: a reaper thread may hold the lock and, at its
    // priority, wait long for a core.
    std::atomic<bool> full_ = false;
    // Changed by hold without the lock: it is called by whoever makes new files, and a
    // reaper thread may hold the lock while it waits for a core.
    std::atomic<std::size_t> holders_ = 0;
    bool draining_ = false;  // released once: every file waiting goes, not only whole batches
    bool stopping_ = false;
    std::vector<std::thread> threads_;  // started with the first file
};

}  // namespace kestrane::docx
