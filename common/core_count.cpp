#include "common/core_count.h"

#include <algorithm>
#include <thread>

namespace kestrane {

int core_count() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

}  // namespace kestrane
