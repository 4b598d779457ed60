// The process's table of descriptors is grown at the start to what it may open (up to the
// bound), as the system reports its size (FDSize in /proc/self/status, Linux).
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "common/process_setup.h"

namespace kestrane {
namespace {

long descriptor_table_size() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("FDSize:", 0) == 0) return std::stol(line.substr(7));
    return -1;
}

TEST(ProcessSetup, TheDescriptorTableIsGrownOnceAtTheStart) {
    if (descriptor_table_size() < 0) GTEST_SKIP() << "the system does not report its descriptor table";
    struct rlimit limit;
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
    prepare_process();
    const long expected = static_cast<long>(std::min<rlim_t>(limit.rlim_cur, kDescriptorRoom));
    EXPECT_GE(descriptor_table_size(), expected);
}

}  // namespace
}  // namespace kestrane
