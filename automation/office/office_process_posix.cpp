#include "automation/office/office_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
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

// The office's runtime makes its pipe a socket named for the user and the pipe, in
// OSL_SOCKET_PATH when that is set, else in /tmp (or /var/tmp when /tmp may not be
// written). An office that is ended has no time to remove it.
void remove_pipe_socket(const std::string& pipe) {
    const std::string name = "OSL_PIPE_" + std::to_string(::getuid()) + "_" + pipe;
    std::vector<std::string> folders = {"/tmp", "/var/tmp"};
    if (const char* own = std::getenv("OSL_SOCKET_PATH"); own && *own) folders.insert(folders.begin(), own);
    for (const std::string& folder : folders) {
        const std::string path = folder + "/" + name;
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == ::getuid()) ::unlink(path.c_str());
    }
}

// Empties the office's temporary folder, keeping the folder.
void clear_folder(const std::filesystem::path& folder) {
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec))
        std::filesystem::remove_all(it->path(), ec);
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
    // Whether it ended by itself or was ended, nothing of it stays behind.
    remove_pipe_socket(launch.pipe);
    clear_folder(launch.temp);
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
