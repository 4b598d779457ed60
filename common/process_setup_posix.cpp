#include "common/process_setup.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>  // defines __GLIBC__ with the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kestrane {

namespace {

// The system grows a process's table of descriptors as more are open at once, and while
// several threads share it each growth waits until every thread has left the old table
// (an RCU grace period, milliseconds), every thread that opens a file meanwhile with it:
// the file store holds many new files open until they are renamed. Grown here once, while
// only this thread runs, to what the process may open (up to kDescriptorRoom), it never
// has to grow later.
void grow_descriptor_table() {
    struct rlimit limit;
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
    const rlim_t room = std::min<rlim_t>(limit.rlim_cur, kDescriptorRoom);
    if (room < 2) return;
    const int any = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (any < 0) return;
    const int last = ::fcntl(any, F_DUPFD_CLOEXEC, static_cast<int>(room - 1));
    if (last >= 0) ::close(last);
    ::close(any);
}

}  // namespace

void prepare_process() {
    grow_descriptor_table();
#if defined(__GLIBC__)
    // The third argument keeps any TZ the user has set.
    setenv("TZ", ":/etc/localtime", 0);
    // Do not give the heap's top back below 64 MiB, and serve blocks up to 16 MiB from the
    // heap instead of fresh mappings. Other C libraries keep their own policy.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_MMAP_THRESHOLD, 16 << 20);
    // Grow a heap by 8 MiB at a time (only what is touched is resident): each growth of a
    // worker's heap changes the process's mappings, which makes every other thread that
    // touches a new page meanwhile wait, and eight workers starting at once grew theirs
    // about 270 times in small steps.
    mallopt(M_TOP_PAD, 8 << 20);
#endif
}

}  // namespace kestrane
