#include "automation/com/server_process.h"

#include <objbase.h>
#include <tlhelp32.h>

#include <cwctype>
#include <utility>

namespace kestrane::automation::com {

namespace {

std::wstring lower(std::wstring text) {
    for (auto& c : text) c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

// The executable's file name in a LocalServer32 command: quoted, or the last path
// component up to the first blank after it (arguments such as /Automation follow).
std::wstring image_of_command(const std::wstring& command) {
    std::wstring path;
    if (!command.empty() && command[0] == L'"') {
        auto end = command.find(L'"', 1);
        path = command.substr(1, end == std::wstring::npos ? std::wstring::npos : end - 1);
    } else {
        auto slash = command.find_last_of(L"\\/");
        std::wstring tail = slash == std::wstring::npos ? command : command.substr(slash + 1);
        path = tail.substr(0, tail.find(L' '));
    }
    auto slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

template <class Visit>
void each_process(Visit visit) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
        visit(entry);
    CloseHandle(snapshot);
}

}  // namespace

std::wstring server_image(const CLSID& clsid) {
    wchar_t clsid_text[40];
    if (!StringFromGUID2(clsid, clsid_text, 40)) return {};
    std::wstring key = std::wstring(L"CLSID\\") + clsid_text + L"\\LocalServer32";
    // A 32-bit Word registers in the 32-bit view of the registry.
    for (REGSAM view : {KEY_WOW64_64KEY, KEY_WOW64_32KEY}) {
        HKEY handle;
        if (RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_QUERY_VALUE | view, &handle) != ERROR_SUCCESS)
            continue;
        wchar_t command[1024];
        DWORD size = sizeof command - sizeof(wchar_t);
        DWORD type = 0;
        LSTATUS status = RegQueryValueExW(handle, nullptr, nullptr, &type,
                                          reinterpret_cast<BYTE*>(command), &size);
        RegCloseKey(handle);
        if (status == ERROR_SUCCESS && (type == REG_SZ || type == REG_EXPAND_SZ)) {
            command[size / sizeof(wchar_t)] = L'\0';
            return image_of_command(command);
        }
    }
    return {};
}

std::set<DWORD> processes_of(const std::wstring& image) {
    std::set<DWORD> ids;
    if (image.empty()) return ids;
    const std::wstring wanted = lower(image);
    each_process([&](const PROCESSENTRY32W& entry) {
        if (lower(entry.szExeFile) == wanted) ids.insert(entry.th32ProcessID);
    });
    return ids;
}

void end_new_processes(const std::wstring& image, const std::set<DWORD>& known) {
    for (DWORD id : processes_of(image)) {
        if (known.count(id)) continue;
        if (HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, id)) {
            TerminateProcess(process, 1);
            CloseHandle(process);
        }
    }
}

std::optional<ServerProcess> ServerProcess::find_new(const std::wstring& image, const std::set<DWORD>& before) {
    std::set<DWORD> fresh;
    for (DWORD id : processes_of(image))
        if (!before.count(id)) fresh.insert(id);
    if (fresh.size() != 1) return std::nullopt;
    DWORD id = *fresh.begin();
    HANDLE process = OpenProcess(PROCESS_TERMINATE | PROCESS_SET_QUOTA | SYNCHRONIZE |
                                     PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
    if (!process) return std::nullopt;
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    if (job) {
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        if (!SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits) ||
            !AssignProcessToJobObject(job, process)) {
            CloseHandle(job);
            job = nullptr;
        }
    }
    return ServerProcess(process, job, id);
}

ServerProcess::ServerProcess(ServerProcess&& other) noexcept
    : process_(std::exchange(other.process_, nullptr)),
      job_(std::exchange(other.job_, nullptr)),
      id_(other.id_) {}

ServerProcess& ServerProcess::operator=(ServerProcess&& other) noexcept {
    std::swap(process_, other.process_);
    std::swap(job_, other.job_);
    std::swap(id_, other.id_);
    return *this;
}

ServerProcess::~ServerProcess() {
    // Without a job (the system refused one) the process is ended here all the same.
    if (job_) CloseHandle(job_);
    else if (process_ && !ended()) terminate();
    if (process_) CloseHandle(process_);
}

bool ServerProcess::ended() const { return WaitForSingleObject(process_, 0) == WAIT_OBJECT_0; }

bool ServerProcess::wait_for_end(std::chrono::milliseconds limit) const {
    return WaitForSingleObject(process_, static_cast<DWORD>(limit.count())) == WAIT_OBJECT_0;
}

void ServerProcess::terminate() const { TerminateProcess(process_, 1); }

}  // namespace kestrane::automation::com
