#include "standin_log.h"

#include "standin_names.h"

namespace kestrane::test::standin {

// An unset variable reads as the empty string, and so does one whose value and terminator do not
// fit in 2048 characters.
std::wstring environment(const wchar_t* variable) {
    wchar_t buffer[2048];
    DWORD length = GetEnvironmentVariableW(variable, buffer, 2048);
    if (length == 0 || length >= 2048) return {};
    return std::wstring(buffer, length);
}

void log_line(const std::wstring& line) {
    // The log file's name is read once per process, at the first line logged; if it is empty,
    // logging is off.
    static const std::wstring file = environment(kLogVariable);
    if (file.empty()) return;
    std::wstring text = std::to_wstring(GetCurrentProcessId()) + L" " + line + L"\n";
    // The first call measures the UTF-8 size in bytes, and the second fills a buffer of that size.
    int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
    HANDLE handle = CreateFileW(file.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(handle);
}

// "Open:2" gives member "Open" and count 2. A value without a colon gives an empty member and
// count 0.
Switches::Trigger Switches::read(const wchar_t* variable) {
    std::wstring value = environment(variable);
    auto colon = value.find(L':');
    if (colon == std::wstring::npos) return {};
    return {value.substr(0, colon), _wtoi(value.c_str() + colon + 1)};
}

Switches::Switches()
    : die_(read(kDieVariable)),
      hang_(read(kHangVariable)),
      busy_(read(kBusyVariable)),
      fail_open_(environment(kFailOpenVariable)),
      fail_close_(environment(kFailCloseVariable)),
      unregister_on_death_(!environment(kUnregisterOnDeathVariable).empty()) {}

// Example: with busy "Open:2" and die "Open:1", calls 1 and 2 are busy, and call 3 counts as 1 and
// dies. Die is checked before hang, and each fires only at exactly its count, so later calls are
// answered.
Fate Switches::fate_of(const std::wstring& member) {
    int n = ++calls_[member];
    if (member == busy_.member && n <= busy_.count) return Fate::busy;
    // Calls rejected as busy do not count for the other switches.
    if (member == busy_.member) n -= busy_.count;
    if (member == die_.member && n == die_.count) return Fate::die;
    if (member == hang_.member && n == hang_.count) return Fate::hang;
    return Fate::answer;
}

// An empty switch matches no path.
bool Switches::fails_to_open(const std::wstring& path) const {
    return !fail_open_.empty() && path.find(fail_open_) != std::wstring::npos;
}

bool Switches::fails_to_close(const std::wstring& path) const {
    return !fail_close_.empty() && path.find(fail_close_) != std::wstring::npos;
}

}  // namespace kestrane::test::standin
