#pragma once
// Threads that make many calls at once: flushes issued together let the system serve
// them with one write of its journal and one flush of the disk's cache, where flushes
// made one after another wait for one each.
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kestrane::docx {

class FlushCrew {
public:
    // `at_once` calls at a time: the caller's own thread and at_once - 1 of the crew's.
    explicit FlushCrew(std::size_t at_once);
    FlushCrew(const FlushCrew&) = delete;
    FlushCrew& operator=(const FlushCrew&) = delete;
    ~FlushCrew();

    // call(i) for every i in [0, count), returning once every call has returned; call must
    // be safe to make from several threads at once. Several threads may run calls: one
    // run at a time, the others waiting for their turn.
    void run(std::size_t count, const std::function<void(std::size_t)>& call);

private:
    void serve();
    // Takes and makes calls of the current run until none is left; with the lock held.
    void work(std::unique_lock<std::mutex>& lock);

    std::mutex turn_;  // held for a whole run
    std::mutex mutex_;
    std::condition_variable started_;
    std::condition_variable finished_;
    const std::function<void(std::size_t)>* call_ = nullptr;
    std::size_t count_ = 0;
    std::size_t next_ = 0;
    std::size_t returned_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> crew_;
};

}  // namespace kestrane::docx
