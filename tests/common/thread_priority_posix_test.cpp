// A thread that lowers its priority takes the least share of the processor; the other
// threads of the process keep theirs.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "common/thread_priority.h"

namespace kestrane {
namespace {

int this_thread_nice() {
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()));
    EXPECT_EQ(errno, 0);
    return nice;
}

TEST(ThreadPriority, OnlyTheLoweredThreadTakesTheLeastShare) {
    const int before = this_thread_nice();
    ASSERT_LT(before, 19) << "the test runs at the least priority already";
    int lowered = before;
    std::thread([&] {
        lower_this_thread_priority();
        lowered = this_thread_nice();
    }).join();
    EXPECT_EQ(lowered, 19);
    EXPECT_EQ(this_thread_nice(), before);
}

}  // namespace
}  // namespace kestrane
