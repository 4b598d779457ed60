#include "automation/office/office_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string_view>
#include <vector>

#include "automation/automation_error.h"
#include "automation/office/file_url.h"

namespace kestrane::office {

namespace {

constexpr const char* kCannotStart = "无法启动办公套件";

// A "Vm..." line of /proc/PID/status, in bytes.
std::size_t status_bytes(int pid, const std::string& key) {
    if (pid <= 0) return 0;
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, key.size(), key) == 0) return std::stoull(line.substr(key.size())) * 1024;
    }
    return 0;
}

}  // namespace

OfficeProcess::OfficeProcess(const OfficeLaunch& launch) {
    thread_ = std::thread([this, launch] { run(launch); });
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return started_; });
    if (pid_ < 0) {
        lock.unlock();
        thread_.join();
        throw automation::AutomationError(kCannotStart);
    }
}

OfficeProcess::~OfficeProcess() {
    kill();
    thread_.join();
}

void OfficeProcess::run(const OfficeLaunch& launch) {
    // Everything the child needs is made before the fork: after it, in a process with
    // other threads, only async-signal-safe calls may be made.
    std::vector<std::string> args = {
        launch.program.string(),
        "--headless",
        "--invisible",
        "--nologo",
        "--norestore",
        "--nodefault",
        "--nolockcheck",
        "--nofirststartwizard",
        "-env:UserInstallation=" + file_url(launch.profile),
        "--accept=pipe,name=" + launch.pipe + ";urp;StarOffice.ComponentContext",
    };
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    // The office's own temporary files go where we clear them, not into the system's.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).substr(0, 7) != "TMPDIR=") env.emplace_back(*e);
    env.push_back("TMPDIR=" + launch.temp.string());
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const pid_t parent = ::getpid();

    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(127);
        const int null = ::open("/dev/null", O_RDWR);
        if (null >= 0) {
            ::dup2(null, 0);
            ::dup2(null, 1);
            ::dup2(null, 2);
        }
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    {
        std::lock_guard lock(mutex_);
        pid_ = pid;
        started_ = true;
    }
    changed_.notify_all();
    if (pid < 0) return;
    // The group is set from both sides, so that it is in place whichever runs first.
    ::setpgid(pid, pid);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    {
        std::lock_guard lock(mutex_);
        exited_ = true;
        status_ = status;
    }
    changed_.notify_all();
}

bool OfficeProcess::running() const {
    std::lock_guard lock(mutex_);
    return pid_ > 0 && !exited_;
}

int OfficeProcess::exit_status() const {
    std::lock_guard lock(mutex_);
    return exited_ ? status_ : -1;
}

bool OfficeProcess::wait_for_exit(std::chrono::milliseconds limit) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [&] { return exited_; });
}

void OfficeProcess::kill() {
    std::lock_guard lock(mutex_);
    // Until it is reaped, the pid (and its group) is still ours.
    if (pid_ > 0 && !exited_) {
        ::kill(-pid_, SIGKILL);
        ::kill(pid_, SIGKILL);
    }
}

std::size_t OfficeProcess::resident_bytes() const { return running() ? status_bytes(pid_, "VmRSS:") : 0; }

std::size_t OfficeProcess::peak_resident_bytes() const { return running() ? status_bytes(pid_, "VmHWM:") : 0; }

}  // namespace kestrane::office
