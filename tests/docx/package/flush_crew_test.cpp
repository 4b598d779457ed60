// A crew run from several threads at once: each run makes each of its calls exactly once
// and returns only once they have all returned.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "docx/package/flush_crew.h"

namespace kestrane::docx {
namespace {

TEST(FlushCrew, RunsFromSeveralThreadsEachMakeAllTheirCallsOnce) {
    FlushCrew crew(4);
    constexpr int kThreads = 3, kRuns = 200;
    const std::vector<std::size_t> counts = {1, 3, 4, 17};  // fewer, as many and more than the crew
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int run = 0; run < kRuns; ++run) {
                const std::size_t count = counts[static_cast<std::size_t>(run + t) % counts.size()];
                std::vector<std::atomic<int>> made(count);
                crew.run(count, [&](std::size_t i) { made[i].fetch_add(1); });
                for (const auto& calls : made) wrong += calls.load() != 1;
            }
        });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
}  // namespace kestrane::docx
