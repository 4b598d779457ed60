#pragma once
// An office process the tests saw start, told apart from a later process the system gives
// the same pid: on a busy machine pids wrap within seconds, so a pid alone cannot say
// that the office has ended.
#include <string>

namespace kestrane::test {

struct StartedProcess {
    int pid = 0;
    std::string start;  // its start time since boot, field 22 of /proc/PID/stat
};

// The process now running as pid (called as it starts).
StartedProcess started_process(int pid);

// Whether it has ended: no process has its pid, or the one that has it started later.
bool gone(const StartedProcess& process);

}  // namespace kestrane::test
