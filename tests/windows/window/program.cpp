#include "program.h"

#include <fstream>
#include <thread>
#include <vector>

#include "app/win32/win32_controls.h"

namespace kestrane::test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using layout::Part;

namespace {

fs::path program_folder() {
    wchar_t buffer[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    return fs::path(std::wstring(buffer, length)).parent_path();
}

std::wstring class_of(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

std::wstring window_text(HWND window) {
    std::wstring text(static_cast<std::size_t>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

// The shown top-level window of the process whose class is `type`, if any.
HWND find_window(DWORD process, const wchar_t* type) {
    struct Search {
        DWORD process;
        const wchar_t* type;
        HWND found = nullptr;
    } search{process, type};
    EnumWindows([](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == s->process && IsWindowVisible(window) && class_of(window) == s->type) {
            s->found = window;
            return FALSE;
        }
        return TRUE;
    }, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A box just shown may not have its controls and texts yet: a message box is complete
// once it has its button and its message; the folder chooser once it has its buttons.
bool complete(HWND box) {
    bool button = false, empty_message = false;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const std::wstring type = class_of(child);
        if (_wcsicmp(type.c_str(), L"Button") == 0) button = true;
        if (_wcsicmp(type.c_str(), L"Static") == 0 && GetDlgCtrlID(child) == 0xFFFF && window_text(child).empty())
            empty_message = true;
    }
    return button && !empty_message;
}

}  // namespace

Program::Program(const fs::path& working_folder) {
    std::wstring command = L"\"" + (program_folder() / L"kestrane.exe").native() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    const auto start = std::chrono::steady_clock::now();
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, working_folder.c_str(),
                        &startup, &process_))
        throw std::runtime_error("kestrane.exe could not be started");
    wait_for(30s, [&] { return (window_ = find_window(process_.dwProcessId, L"KestraneMainWindow")) != nullptr; });
    mapped_after_ = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    if (!window_) throw std::runtime_error("kestrane.exe showed no window");
}

Program::~Program() {
    if (!ended_ && !close(60s)) TerminateProcess(process_.hProcess, 1);
    WaitForSingleObject(process_.hProcess, 10000);
    CloseHandle(process_.hProcess);
    CloseHandle(process_.hThread);
}

bool Program::close(std::chrono::milliseconds limit) {
    PostMessageW(window_, WM_CLOSE, 0, 0);
    ended_ = WaitForSingleObject(process_.hProcess, static_cast<DWORD>(limit.count())) == WAIT_OBJECT_0;
    return ended_;
}

HWND Program::control(Part part) const { return GetDlgItem(window_, win32::control_id(part)); }

std::wstring Program::text(Part part) const { return window_text(control(part)); }

void Program::set_text(Part part, const std::wstring& text) const {
    SendMessageW(control(part), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void Program::type(Part part, wchar_t character) const {
    SendMessageW(control(part), WM_CHAR, character, 1);
}

void Program::click(Part part) const { PostMessageW(control(part), BM_CLICK, 0, 0); }

void Program::press(Part part) const { SendMessageW(control(part), BM_CLICK, 0, 0); }

bool Program::checked(Part part) const { return SendMessageW(control(part), BM_GETCHECK, 0, 0) == BST_CHECKED; }

bool Program::enabled(Part part) const { return IsWindowEnabled(control(part)); }

bool Program::read_only(Part part) const { return GetWindowLongW(control(part), GWL_STYLE) & ES_READONLY; }

void Program::select_mode(int index) const {
    HWND list = control(Part::get_combox);
    SendMessageW(list, CB_SETCURSEL, index, 0);
}

void Program::choose_every_document(const std::wstring& folder) const {
    set_text(Part::entry_path, folder);
    press(Part::radio_no);
}

void Program::set_replacement(const std::wstring& find, const std::wstring& replacement) const {
    set_text(Part::entry_seek, find);
    set_text(Part::entry_replace, replacement);
}

std::wstring Program::mode() const {
    HWND list = control(Part::get_combox);
    const LRESULT index = SendMessageW(list, CB_GETCURSEL, 0, 0);
    if (index == CB_ERR) return L"";
    std::wstring text(static_cast<std::size_t>(SendMessageW(list, CB_GETLBTEXTLEN, index, 0)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(SendMessageW(list, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

std::wstring Program::pane() const {
    std::wstring raw = window_text(control(Part::frame));
    std::wstring text;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == L'\r') {
            text += L'\n';
            if (i + 1 < raw.size() && raw[i + 1] == L'\n') ++i;
        } else {
            text += raw[i];
        }
    }
    return text;
}

HWND Program::shown_notice(std::chrono::milliseconds limit) const {
    HWND box = nullptr;
    wait_for(limit, [&] { return (box = find_window(process_.dwProcessId, L"#32770")) != nullptr; });
    return box;
}

HWND Program::notice(std::chrono::milliseconds limit) const {
    HWND box = shown_notice(limit);
    if (box) wait_for(10s, [&] { return complete(box); });
    return box;
}

HWND Program::dialog(std::chrono::milliseconds limit) const { return notice(limit); }

void Program::wait_idle(std::chrono::milliseconds limit) const {
    wait_for(limit, [&] { return enabled(Part::button_x) && enabled(Part::button_del); });
}

Notice Program::run_to_notice(Part button) const {
    click(button);
    HWND box = notice();
    if (!box) return {};
    Notice read = read_notice(box);
    dismiss(box);
    wait_idle();
    return read;
}

void Program::run_quietly(Part button) const {
    press(button);
    wait_idle();
}

void Program::screenshot(const fs::path& file) const {
    RECT client;
    GetClientRect(window_, &client);
    const int width = client.right, height = client.bottom;
    // From the screen, where the window is drawn: another process's window DC is not ours.
    POINT corner{0, 0};
    ClientToScreen(window_, &corner);
    SetForegroundWindow(window_);
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    std::this_thread::sleep_for(500ms);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, corner.x, corner.y, SRCCOPY);
    SelectObject(memory, old);
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    const int stride = (width * 3 + 3) & ~3;
    std::vector<char> pixels(static_cast<std::size_t>(stride) * height);
    GetDIBits(memory, bitmap, 0, height, pixels.data(), reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);
    BITMAPFILEHEADER file_header{};
    file_header.bfType = 0x4D42;
    file_header.bfOffBits = sizeof file_header + sizeof header;
    file_header.bfSize = file_header.bfOffBits + static_cast<DWORD>(pixels.size());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file_header), sizeof file_header);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

Notice read_notice(HWND box) {
    Notice notice;
    notice.caption = window_text(box);
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const std::wstring type = class_of(child);
        if (_wcsicmp(type.c_str(), L"Button") == 0) ++notice.buttons;
        if (_wcsicmp(type.c_str(), L"Static") == 0) {
            if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
                // The icon's handle is the showing process's own, so only its presence can
                // be seen from here; a box without an icon has none.
                notice.icon = IsWindowVisible(child) && SendMessageW(child, STM_GETICON, 0, 0) != 0;
            } else if (GetDlgCtrlID(child) == 0xFFFF) {
                notice.text = window_text(child);
            }
        }
    }
    return notice;
}

void dismiss(HWND box) {
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (_wcsicmp(class_of(child).c_str(), L"Button") == 0) {
            PostMessageW(box, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(child), BN_CLICKED), reinterpret_cast<LPARAM>(child));
            return;
        }
    }
}

void wait_closed(HWND box) {
    wait_for(5s, [&] { return !IsWindow(box); });
    std::this_thread::sleep_for(100ms);
}

}  // namespace kestrane::test
