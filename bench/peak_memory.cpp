#include "bench/peak_memory.h"

#ifdef _WIN32
#include <windows.h>
#include <psapi.h>
namespace kestrane::bench {
std::size_t peak_resident_bytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.PeakWorkingSetSize;
}
}  // namespace kestrane::bench
#else
#include <sys/resource.h>
namespace kestrane::bench {
std::size_t peak_resident_bytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<std::size_t>(usage.ru_maxrss) * 1024;  // Linux reports KiB
}
}  // namespace kestrane::bench
#endif
