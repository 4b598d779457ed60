#include "common/thread_priority.h"

#include <sys/resource.h>
#include <unistd.h>

namespace kestrane {

// Linux keeps a nice value for each thread: given a thread's id, setpriority changes that
// thread alone. 19 is the least share; a thread never needs its share back.
void lower_this_thread_priority() { ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 19); }

}  // namespace kestrane
