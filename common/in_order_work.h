#pragma once
// Working through a list on several threads at once while the results are taken in list
// order on the calling thread. Each worker takes the next item nobody has taken yet, so
// the items are started in list order, each by whichever worker is free; the calling
// thread does none of the work and receives each result as soon as every result before it
// has come, so that a finished result waits only for those before it. Only the calling
// thread sees results: whatever it does with them (writing to the window) stays on it.
#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace kestrane {

// What the workers and the calling thread share.
template <class Result>
class InOrderQueue {
public:
    InOrderQueue(std::size_t count, std::size_t workers) : count_(count), running_(workers) {}

    // The next item to work on; none once every item is handed out or the work stopped.
    std::optional<std::size_t> claim() {
        std::lock_guard lock(mutex_);
        if (stopped_ || next_ == count_) return std::nullopt;
        return next_++;
    }
    // Keeps the result of item and claims the next item, under one taking of the lock.
    std::optional<std::size_t> put_and_claim(std::size_t item, Result result) {
        // The result's node is made before the lock is taken: an allocation under it makes
        // every other worker wait for the allocator (and, should the system preempt the
        // thread meanwhile, for longer).
        Finished made;
        made.emplace(item, std::move(result));
        auto node = made.extract(made.begin());
        bool wanted;
        std::optional<std::size_t> next;
        {
            std::lock_guard lock(mutex_);
            finished_.insert(std::move(node));
            wanted = item == wanted_;
            if (!stopped_ && next_ != count_) next = next_++;
        }
        // Woken outside the lock, so that the other workers never wait for the wake-up.
        if (wanted) ready_.notify_one();
        return next;
    }
    // Work on item failed: nothing more is handed out; the first failure is kept.
    void fail(std::exception_ptr failure) {
        std::lock_guard lock(mutex_);
        if (!failure_) failure_ = std::move(failure);
        stopped_ = true;
    }
    void worker_ended() {
        bool last;
        {
            std::lock_guard lock(mutex_);
            last = --running_ == 0;
        }
        if (last) ready_.notify_one();
    }
    void stop() {
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }

    // The next result in item order, waiting for it; none once no more will come. Once
    // every worker has ended, what is left (results behind a failed item) comes in order.
    std::optional<std::pair<std::size_t, Result>> next() {
        typename Finished::node_type node;  // freed after the lock is given back
        {
            std::unique_lock lock(mutex_);
            for (;;) {
                if (!finished_.empty() && (finished_.begin()->first == wanted_ || running_ == 0)) {
                    node = finished_.extract(finished_.begin());
                    wanted_ = node.key() + 1;
                    break;
                }
                if (running_ == 0) return std::nullopt;
                ready_.wait(lock);
            }
        }
        return std::pair<std::size_t, Result>(node.key(), std::move(node.mapped()));
    }

    // Only once every worker has ended.
    void rethrow_failure() const {
        if (failure_) std::rethrow_exception(failure_);
    }

private:
    std::mutex mutex_;
    std::condition_variable ready_;
    using Finished = std::map<std::size_t, Result>;
    Finished finished_;  // results not yet taken
    std::exception_ptr failure_;
    const std::size_t count_;
    std::size_t next_ = 0;     // the next item to hand out
    std::size_t wanted_ = 0;   // the item the calling thread waits for
    std::size_t running_;
    bool stopped_ = false;
};

// Calls work(worker, item) for every item in [0, count) on `workers` threads (worker in
// [0, workers), each worker on one item at a time, so work must be safe to call at once
// for different workers), and take(item, result) on the calling thread for every result,
// in item order. With one worker, or at most one item, all runs on the calling thread,
// unless one_on_a_thread: one worker then works on a thread of its own too, so that the
// calling thread can wait for a result's effects (take may block) while the next item is
// worked on.
//
// An exception from work stops the handing out of items; the results already made are
// still taken, in order, and then that exception is rethrown here. An exception from
// take stops the workers and goes on once they have ended.
template <class Work, class Take>
void work_in_order(std::size_t count, std::size_t workers, Work&& work, Take&& take, bool one_on_a_thread = false) {
    using Result = std::decay_t<std::invoke_result_t<Work&, std::size_t, std::size_t>>;
    if ((workers <= 1 && !one_on_a_thread) || count <= 1) {
        for (std::size_t item = 0; item < count; ++item) take(item, work(std::size_t{0}, item));
        return;
    }
    workers = std::clamp<std::size_t>(workers, 1, count);
    InOrderQueue<Result> queue(count, workers);
    {
        std::vector<std::jthread> threads;
        threads.reserve(workers);
        // Destroyed before the threads are joined, however this scope is left.
        struct StopAtExit {
            InOrderQueue<Result>& queue;
            ~StopAtExit() { queue.stop(); }
        } stop_at_exit{queue};
        for (std::size_t worker = 0; worker < workers; ++worker)
            threads.emplace_back([&queue, &work, worker] {
                auto item = queue.claim();
                while (item) {
                    try {
                        item = queue.put_and_claim(*item, work(worker, *item));
                    } catch (...) {
                        queue.fail(std::current_exception());
                        item = queue.claim();
                    }
                }
                queue.worker_ended();
            });
        while (auto result = queue.next()) take(result->first, std::move(result->second));
    }
    queue.rethrow_failure();
}

}  // namespace kestrane
