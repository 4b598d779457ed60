#include "app/win32/win32_window_state.h"

#include <exception>
#include <utility>
#include <vector>

#include "app/action_stopped.h"
#include "app/layout/window_layout.h"
#include "app/win32/win32_controls.h"
#include "app/win32/win32_dialogs.h"
#include "app/win32/win32_pane.h"
#include "common/wide_text.h"

namespace kestrane::win32 {
namespace {

using layout::Part;

struct SentCall {
    const std::function<void()>* work = nullptr;
    bool done = false;
    std::exception_ptr failure;
};

}  // namespace

void Win32WindowState::run_sent_call(LPARAM call) {
    auto* sent = reinterpret_cast<SentCall*>(call);
    try {
        (*sent->work)();
    } catch (...) {
        sent->failure = std::current_exception();
    }
    sent->done = true;
}

Win32WindowState::Win32WindowState(HWND window, Pane& pane)
    : window_(window), pane_(pane), thread_(GetCurrentThreadId()) {}

void Win32WindowState::throw_if_stopped() const {
    if (stop_) throw ActionStopped{};
}

void Win32WindowState::on_window(const std::function<void()>& work) const {
    if (on_window_thread()) {
        work();
        return;
    }
    SentCall call;
    call.work = &work;
    // Returns once the window's thread has run it, or at once when the window is gone.
    SendMessageW(window_, kCallMessage, 0, reinterpret_cast<LPARAM>(&call));
    if (!call.done) throw ActionStopped{};
    if (call.failure) std::rethrow_exception(call.failure);
}

std::string Win32WindowState::text_of(int control) const {
    HWND field = GetDlgItem(window_, control);
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(field)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(field, text.data(), static_cast<int>(text.size()))));
    return wide_to_utf8(text);
}

std::string Win32WindowState::field(Field which) const {
    throw_if_stopped();
    Part part = Part::entry_path;
    switch (which) {
        case Field::directory: part = Part::entry_path; break;
        case Field::file_keyword: part = Part::entry_x; break;
        case Field::find: part = Part::entry_seek; break;
        case Field::replacement: part = Part::entry_replace; break;
        case Field::locate: part = Part::entry_xy; break;
    }
    std::string value;
    on_window([&] { value = text_of(control_id(part)); });
    return value;
}

int Win32WindowState::filter_choice() const {
    throw_if_stopped();
    int choice = 0;
    on_window([&] {
        if (IsDlgButtonChecked(window_, control_id(Part::radio_yes)) == BST_CHECKED) choice = 1;
        if (IsDlgButtonChecked(window_, control_id(Part::radio_no)) == BST_CHECKED) choice = 2;
    });
    return choice;
}

std::string Win32WindowState::replace_mode() const {
    throw_if_stopped();
    std::string mode;
    on_window([&] {
        HWND list = GetDlgItem(window_, control_id(Part::get_combox));
        const LRESULT index = SendMessageW(list, CB_GETCURSEL, 0, 0);
        if (index == CB_ERR) return;
        std::wstring text(static_cast<std::size_t>(SendMessageW(list, CB_GETLBTEXTLEN, index, 0)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(
            SendMessageW(list, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()))));
        mode = wide_to_utf8(text);
    });
    return mode;
}

void Win32WindowState::flush() const {
    PaneBatch<std::wstring> batch;
    {
        std::lock_guard lock(mutex_);
        batch = std::exchange(pending_, PaneBatch<std::wstring>{});
    }
    if (batch.empty()) return;
    pane_.hold_drawing(true);
    batch.apply_to(pane_);
    pane_.hold_drawing(false);
}

void Win32WindowState::set_pane_writable(bool writable) {
    if (on_window_thread()) {
        flush();
        pane_.set_writable(writable);
        return;
    }
    std::lock_guard lock(mutex_);
    pending_.set_writable(writable);
}

void Win32WindowState::write_pane(const std::function<void(Pane&)>& now,
                                  const std::function<void(PaneBatch<std::wstring>&)>& later) {
    throw_if_stopped();
    if (on_window_thread()) {
        flush();
        now(pane_);
        return;
    }
    std::lock_guard lock(mutex_);
    later(pending_);
}

void Win32WindowState::clear_pane() {
    write_pane([](Pane& pane) { pane.clear(); }, [](PaneBatch<std::wstring>& pending) { pending.clear(); });
}

void Win32WindowState::append_pane(std::string_view text) {
    throw_if_stopped();
    if (text.empty()) return;
    const std::wstring converted = utf8_to_wide(text);  // on the caller's thread
    write_pane([&](Pane& pane) { pane.append(converted); },
               [&](PaneBatch<std::wstring>& pending) { pending.append(converted); });
}

void Win32WindowState::underline_whole_pane() {
    write_pane([](Pane& pane) { pane.underline_all(); },
               [](PaneBatch<std::wstring>& pending) { pending.underline_whole_pane(); });
}

std::string Win32WindowState::pane_text() const {
    throw_if_stopped();
    std::string text;
    on_window([&] {
        flush();
        text = pane_.text();
    });
    return text;
}

void Win32WindowState::notice(std::string_view text) {
    throw_if_stopped();
    const std::wstring message = utf8_to_wide(text);
    on_window([&] {
        flush();  // the pane shows everything written before the notice
        show_notice(window_, message);
    });
}

}  // namespace kestrane::win32
