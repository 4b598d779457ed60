#pragma once
// One headless office process of our own: started with its own profile, accepting on a
// named pipe, in a process group of its own, and never outliving us. The process is
// forked from a thread that lives as long as this object, so that the system ends it
// with that thread (the parent-death signal follows the forking thread) should this
// program die without stopping it.
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace kestrane::office {

struct OfficeLaunch {
    std::filesystem::path program;  // soffice.bin
    std::filesystem::path profile;  // its user installation
    std::string pipe;               // the pipe it accepts connections on
    std::filesystem::path temp;     // its temporary folder (TMPDIR), emptied once it has ended
};

class OfficeProcess {
public:
    // Starts the process; throws AutomationError when it cannot be started.
    explicit OfficeProcess(const OfficeLaunch& launch);
    // Ends the process (at once, if it still runs) and reaps it. What an ended process
    // leaves (its pipe's socket, its temporary files) is removed once it is reaped.
    ~OfficeProcess();
    OfficeProcess(const OfficeProcess&) = delete;
    OfficeProcess& operator=(const OfficeProcess&) = delete;

    int pid() const { return pid_; }
    bool running() const;
    // The exit status when it has ended by itself (as waitpid gives it), else -1.
    int exit_status() const;
    // Waits until the process has ended or the time is up; whether it has ended.
    bool wait_for_exit(std::chrono::milliseconds limit) const;
    // Ends the whole process group at once; nothing when it has ended already.
    void kill();
    // Resident memory now, and at its highest (bytes; 0 when unknown).
    std::size_t resident_bytes() const;
    std::size_t peak_resident_bytes() const;

private:
    void run(const OfficeLaunch& launch);

    std::thread thread_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    int pid_ = -1;
    bool started_ = false;
    bool exited_ = false;
    int status_ = -1;
};

}  // namespace kestrane::office
