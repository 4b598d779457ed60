#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "common/in_order_work.h"

namespace kestrane {
namespace {

// Holds the work on item 0 until every other item is done, so that its result is the last
// one made. Gives up after a while rather than hang when nothing else runs meanwhile.
class FirstLast {
public:
    explicit FirstLast(std::size_t others) : others_(others) {}
    void on_work(std::size_t item) {
        std::unique_lock lock(mutex_);
        if (item == 0) {
            waited_out_ = !done_.wait_for(lock, std::chrono::seconds(20), [this] { return finished_ == others_; });
        } else if (++finished_ == others_) {
            done_.notify_all();
        }
    }
    bool waited_out() const { return waited_out_; }

private:
    std::size_t others_;
    std::mutex mutex_;
    std::condition_variable done_;
    std::size_t finished_ = 0;
    bool waited_out_ = false;
};

TEST(InOrderWork, ResultsComeInItemOrderOnTheCallingThread) {
    struct Case { std::size_t count, workers; };
    const Case cases[] = {{0, 1}, {0, 3}, {1, 4}, {5, 1}, {2, 2}, {17, 2}, {17, 3}, {40, 4}, {3, 8}};
    for (const auto& c : cases) {
        const auto caller = std::this_thread::get_id();
        FirstLast gate(c.count > 0 ? c.count - 1 : 0);
        std::vector<std::atomic<int>> worked(c.count);
        std::atomic<bool> bad_worker{false};
        std::vector<std::size_t> taken;
        bool off_thread = false;
        work_in_order(
            c.count, c.workers,
            [&](std::size_t worker, std::size_t item) {
                if (worker >= c.workers) bad_worker = true;
                if (c.workers > 1) gate.on_work(item);
                ++worked[item];
                return item * 10;
            },
            [&](std::size_t item, std::size_t result) {
                off_thread = off_thread || std::this_thread::get_id() != caller;
                EXPECT_EQ(result, item * 10);
                taken.push_back(item);
            });
        const std::string name = std::to_string(c.count) + " items, " + std::to_string(c.workers) + " workers";
        std::vector<std::size_t> all(c.count);
        for (std::size_t i = 0; i < c.count; ++i) all[i] = i;
        EXPECT_EQ(taken, all) << name;
        for (std::size_t i = 0; i < c.count; ++i) EXPECT_EQ(worked[i], 1) << name << ", item " << i;
        EXPECT_FALSE(off_thread) << name;
        EXPECT_FALSE(bad_worker) << name;
        if (c.workers > 1 && c.count > 1) {
            EXPECT_FALSE(gate.waited_out()) << name << ": nothing ran meanwhile";
        }
    }
}

TEST(InOrderWork, AFailedItemStopsTheWorkButKeepsEveryResultMade) {
    for (std::size_t workers : {1u, 2u, 3u}) {
        std::vector<std::size_t> taken;
        std::atomic<int> started{0};
        std::atomic<bool> thrown{false};
        auto run = [&] {
            work_in_order(
                12, workers,
                [&](std::size_t, std::size_t item) {
                    ++started;
                    if (item == 5) {
                        thrown = true;
                        throw std::runtime_error("item 5");
                    }
                    // Later items are still being worked on when item 5 fails.
                    if (item > 5) {
                        while (!thrown) std::this_thread::yield();
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    }
                    return item;
                },
                [&](std::size_t item, std::size_t) { taken.push_back(item); });
        };
        EXPECT_THROW(run(), std::runtime_error);
        // Everything before the failed item was started before it, and is taken; what
        // else was made follows in order; nothing was made twice.
        ASSERT_GE(taken.size(), 5u) << workers;
        for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(taken[i], i) << workers;
        EXPECT_TRUE(std::is_sorted(taken.begin(), taken.end())) << workers;
        EXPECT_EQ(std::count(taken.begin(), taken.end(), 5u), 0) << workers;
        EXPECT_EQ(static_cast<std::size_t>(started), taken.size() + 1) << workers;
        // Once an item failed, each worker ends with the item it is on, or at most one more.
        EXPECT_LE(static_cast<std::size_t>(started), 6 + 2 * (workers - 1)) << workers;
    }
}

TEST(InOrderWork, AFailureInTakeStopsTheWorkersBeforeItGoesOn) {
    std::atomic<int> running{0}, started{0};
    std::atomic<bool> thrown{false};
    auto run = [&] {
        work_in_order(
            1000, 3,
            [&](std::size_t, std::size_t item) {
                ++running;
                ++started;
                // Later items are still being worked on when take fails, and long after:
                // the failure must stop the work while they are, however long the
                // system takes to throw (a first throw reads the unwind tables).
                if (item >= 3) {
                    while (!thrown) std::this_thread::yield();
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                }
                --running;
                return item;
            },
            [&](std::size_t item, std::size_t) {
                if (item != 2) return;
                // Set while the exception leaves take, once its handler is found.
                struct SetOnUnwind {
                    std::atomic<bool>& flag;
                    ~SetOnUnwind() { flag = true; }
                } set{thrown};
                throw std::logic_error("take");
            });
    };
    EXPECT_THROW(run(), std::logic_error);
    EXPECT_EQ(running, 0);  // no worker outlives the call
    // Each worker ends with the item it is on, or at most one more.
    EXPECT_LE(started, 3 + 2 * 3);
}

}  // namespace
}  // namespace kestrane
