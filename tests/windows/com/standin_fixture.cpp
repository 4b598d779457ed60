#include "standin_fixture.h"

#include <chrono>
#include <sstream>
#include <thread>

#include "automation/com/com_factory.h"
#include "automation/com/server_process.h"
#include "automation/com/variant.h"
#include "common/native_text.h"
#include "replace/replace_action.h"
#include "standin/standin_names.h"
#include "support/replace_window.h"

namespace kestrane::test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr const wchar_t* kImage = L"kestrane-standin.exe";

// Every switch is cleared in SetUp, so a value set by one test never reaches the next through the
// process environment.
const wchar_t* const kSwitches[] = {standin::kFailOpenVariable, standin::kFailCloseVariable,
                                    standin::kDieVariable, standin::kHangVariable,
                                    standin::kBusyVariable, standin::kUnregisterOnDeathVariable,
                                    standin::kFailCreateVariable};

// These lines record a process starting or stopping, not a call, and log() keeps them out of
// calls.
bool is_lifecycle(const std::string& text) {
    return text == "started embedded" || text == "started by the user" || text == "Application created" ||
           text == "quits";
}

}  // namespace

fs::path StandinTest::program_folder() {
    wchar_t buffer[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    return fs::path(std::wstring(buffer, length)).parent_path();
}

std::set<DWORD> StandinTest::standin_processes() { return automation::com::processes_of(kImage); }

std::set<DWORD> StandinTest::standin_processes_left() {
    // A process on its way out may take a while to go on a busy machine.
    std::set<DWORD> left = standin_processes();
    // It polls up to 300 times at 100 ms intervals, about 30 seconds in all.
    for (int i = 0; i < 300 && !left.empty(); ++i) {
        std::this_thread::sleep_for(100ms);
        left = standin_processes();
    }
    return left;
}

// Three values are written: the ProgID to the CLSID, the CLSID back to the ProgID, and the server
// path, quoted so that spaces survive. Sizes include the terminating null.
void StandinTest::register_standin() {
    std::wstring clsid_key = std::wstring(L"CLSID\\") + standin::kClsidText;
    std::wstring server = L"\"" + (program_folder() / kImage).native() + L"\"";
    auto set = [](const std::wstring& key, const std::wstring& value) {
        ASSERT_EQ(RegSetKeyValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr, REG_SZ, value.c_str(),
                                  static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))),
                  ERROR_SUCCESS);
    };
    set(L"Word.Application\\CLSID", standin::kClsidText);
    set(clsid_key + L"\\ProgID", L"Word.Application");
    set(clsid_key + L"\\LocalServer32", server);
}

void StandinTest::unregister_standin() {
    RegDeleteTreeW(HKEY_CLASSES_ROOT, L"Word.Application");
    RegDeleteTreeW(HKEY_CLASSES_ROOT, (std::wstring(L"CLSID\\") + standin::kClsidText).c_str());
}

void StandinTest::set_switch(const wchar_t* variable, const std::wstring& value) {
    SetEnvironmentVariableW(variable, value.empty() ? nullptr : value.c_str());
}

void StandinTest::SetUp() {
    ASSERT_TRUE(standin_processes().empty()) << "a stand-in from an earlier test still runs";
    register_standin();
    // The log variable is set before any instance starts, so every instance inherits it.
    log_file = tmp.path() / "calls.log";
    set_switch(standin::kLogVariable, log_file.native());
    for (const wchar_t* s : kSwitches) set_switch(s, L"");
    fs::create_directory(tmp.path() / "docs");
}

void StandinTest::TearDown() {
    // Asked to end, so that they take back their class registration as Word does.
    for (auto& p : user_instances_) {
        // WM_QUIT ends the instance's message loop, so it revokes its class before exiting.
        // Anything not gone within 5 seconds is terminated, and the second wait lets that finish.
        PostThreadMessageW(p.dwThreadId, WM_QUIT, 0, 0);
        if (WaitForSingleObject(p.hProcess, 5000) != WAIT_OBJECT_0) TerminateProcess(p.hProcess, 0);
        WaitForSingleObject(p.hProcess, 5000);
        CloseHandle(p.hProcess);
        CloseHandle(p.hThread);
    }
    // Every instance the batch started must have ended with it.
    const std::set<DWORD> left = standin_processes_left();
    EXPECT_TRUE(left.empty()) << left.size() << " stand-in instance(s) left running";
    automation::com::end_new_processes(kImage, {});
    // The unregister-on-death switch may have deleted the ProgID's key, so it is written again for
    // the next test.
    register_standin();
}

// CREATE_ALWAYS leaves an empty file even if one existed. Names may hold subfolders, which are
// created first.
fs::path StandinTest::document(const std::string& name) {
    fs::path file = tmp.path() / "docs" / path_from_utf8(name);
    fs::create_directories(file.parent_path());
    HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(handle, INVALID_HANDLE_VALUE);
    CloseHandle(handle);
    return file;
}

std::string StandinTest::folder() const { return path_to_utf8(tmp.path() / "docs"); }

// Example: "sub/a.docx" becomes "<folder>\sub\a.docx".
std::string StandinTest::display(const std::string& name) const {
    std::string path = folder() + "\\" + name;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

PlainWindow StandinTest::window(const std::string& find, const std::string& replacement, const std::string& mode) const {
    return replace_window(folder(), find, replacement, mode);
}

// These short deadlines make a stuck or failing run end within seconds rather than minutes.
automation::com::ComOptions StandinTest::quick() {
    automation::com::ComOptions options;
    options.call_deadline = 10s;
    options.start_deadline = 60s;
    options.busy_limit = 3s;
    options.busy_retry = 50ms;
    options.quit_wait = 5s;
    return options;
}

void StandinTest::replace(PlainWindow& window, automation::com::ComOptions options) {
    automation::com::ComFactory factory(options);
    kestrane::replace(window, factory);
}

// Example: "1234 Application Documents get" gives pid 1234 and text "Application Documents get". A
// process is added to processes at its first line.
StandinLog StandinTest::log() const {
    StandinLog out;
    std::istringstream in(read_file(log_file));
    std::string line;
    while (std::getline(in, line)) {
        auto space = line.find(' ');
        DWORD pid = std::stoul(line.substr(0, space));
        std::string text = line.substr(space + 1);
        if (!out.all.count(pid)) out.processes.push_back(pid);
        out.all[pid].push_back(text);
        bool name_lookup = text.size() > 6 && text.compare(text.size() - 6, 6, " names") == 0;
        if (!name_lookup && !is_lifecycle(text)) out.calls[pid].push_back(text);
    }
    return out;
}

// Its handles are kept so that TearDown can end it.
DWORD StandinTest::start_user_instance(const wchar_t* mode) {
    std::wstring command = L"\"" + (program_folder() / kImage).native() + L"\" " + mode;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    EXPECT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info));
    user_instances_.push_back(info);
    // Ready once it has logged its start (and registered its class, for /user-shared).
    bool ready = false;
    // The whole log is searched for the start line, up to 1200 times at 50 ms intervals, about 60
    // seconds in all.
    for (int i = 0; i < 1200 && !ready; ++i) {
        ready = read_file(log_file).find("started by the user") != std::string::npos;
        if (!ready) std::this_thread::sleep_for(50ms);
    }
    EXPECT_TRUE(ready) << "the user's instance did not start";
    return info.dwProcessId;
}

}  // namespace kestrane::test
