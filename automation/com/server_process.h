#pragma once
// The local server process behind an automation object that this program started: found
// as the one new process of the server's image, kept in a job object that ends it when
// the job's handle closes, so that a crash of ours leaves no hidden instance behind.
#include <windows.h>

#include <chrono>
#include <optional>
#include <set>
#include <string>

namespace kestrane::automation::com {

// The file name of the executable the class's local server runs ("WINWORD.EXE"), read
// from its LocalServer32 key; empty when it is not registered as a local server.
std::wstring server_image(const CLSID& clsid);

// The ids of the processes now running an executable of that file name (any case).
std::set<DWORD> processes_of(const std::wstring& image);

// Ends the processes of that image whose ids are not in `known`: what a creation that
// gave no object (it failed, or never returned) started.
void end_new_processes(const std::wstring& image, const std::set<DWORD>& known);

class ServerProcess {
public:
    // The one process of the image that is not in `before`; nothing when there is none or
    // more than one (then which one serves the object cannot be told).
    static std::optional<ServerProcess> find_new(const std::wstring& image, const std::set<DWORD>& before);

    ServerProcess(ServerProcess&& other) noexcept;
    ServerProcess& operator=(ServerProcess&& other) noexcept;
    ServerProcess(const ServerProcess&) = delete;
    // Closes the job, which ends the process if it still runs.
    ~ServerProcess();

    bool ended() const;
    // Waits at most `limit` for the process to end by itself; true when it has.
    bool wait_for_end(std::chrono::milliseconds limit) const;
    void terminate() const;
    DWORD id() const { return id_; }

private:
    ServerProcess(HANDLE process, HANDLE job, DWORD id) : process_(process), job_(job), id_(id) {}
    HANDLE process_ = nullptr;
    HANDLE job_ = nullptr;
    DWORD id_ = 0;
};

}  // namespace kestrane::automation::com
