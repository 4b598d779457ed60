#include "common/thread_priority.h"

#include <windows.h>

namespace kestrane {

void lower_this_thread_priority() { ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_LOWEST); }

}  // namespace kestrane
