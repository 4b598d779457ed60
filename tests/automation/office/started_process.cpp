#include "started_process.h"

#include <fstream>
#include <sstream>

namespace kestrane::test {

namespace {

// Field 22 of /proc/PID/stat; empty when there is no such process. The second field, the
// command name in parentheses, may hold blanks, so the count starts after its ')'.
std::string start_time(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t name_end = stat.rfind(')');
    if (name_end == std::string::npos) return "";
    std::istringstream fields(stat.substr(name_end + 1));
    std::string field;
    for (int n = 3; n <= 22 && fields >> field; ++n)
        if (n == 22) return field;
    return "";
}

}  // namespace

StartedProcess started_process(int pid) { return {pid, start_time(pid)}; }

bool gone(const StartedProcess& process) {
    const std::string now = start_time(process.pid);
    return now.empty() || now != process.start;
}

}  // namespace kestrane::test
