#include "app/win32/win32_pane.h"

#include <richedit.h>

#include <filesystem>

#include "common/native_text.h"

namespace kestrane::win32 {
namespace {

void set_underline(HWND control, bool underline) {
    CHARFORMAT2W format{};
    format.cbSize = sizeof(format);
    format.dwMask = CFM_UNDERLINE;
    format.dwEffects = underline ? CFE_UNDERLINE : 0;
    SendMessageW(control, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
}

}  // namespace

const wchar_t* Pane::window_class() { return MSFTEDIT_CLASS; }

Pane::Pane(HWND control) : control_(control) {
    SendMessageW(control_, EM_SETTEXTMODE, TM_RICHTEXT | TM_SINGLELEVELUNDO, 0);
    SendMessageW(control_, EM_SETUNDOLIMIT, 0, 0);  // large listings need no undo history
    SendMessageW(control_, EM_EXLIMITTEXT, 0, 0x7FFFFFFF);
    apply_editing();
}

void Pane::set_writable(bool writable) {
    writable_ = writable;
    apply_editing();
}

void Pane::set_action_running(bool running) {
    action_running_ = running;
    apply_editing();
}

void Pane::apply_editing() {
    SendMessageW(control_, EM_SETREADONLY, !(writable_ && !action_running_), 0);
}


void Pane::clear() {
    SetWindowTextW(control_, L"");
    content_.clear();
    underlined_to_ = 0;
    end_ = 0;
}

void Pane::append(std::wstring_view text) {
    if (text.empty()) return;
    SCROLLINFO bar{};
    bar.cbSize = sizeof(bar);
    bar.fMask = SIF_ALL;
    GetScrollInfo(control_, SB_VERT, &bar);
    const bool following = bar.nPos + static_cast<int>(bar.nPage) >= bar.nMax;
    // Line feeds as the control's own paragraph ends.
    std::wstring lines;
    lines.reserve(text.size());
    for (wchar_t c : text) lines += c == L'\n' ? L'\r' : c;
    SendMessageW(control_, EM_SETSEL, end_, end_);
    set_underline(control_, false);
    SendMessageW(control_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(lines.c_str()));
    content_ += text;
    end_ += static_cast<long>(lines.size());
    if (following) SendMessageW(control_, WM_VSCROLL, SB_BOTTOM, 0);
}

void Pane::underline_all() {
    // Everything before underlined_to_ carries `tag1` already, and writes only append.
    SendMessageW(control_, EM_SETSEL, underlined_to_, end_);
    set_underline(control_, true);
    SendMessageW(control_, EM_SETSEL, end_, end_);
    underlined_to_ = end_;
}

void Pane::hold_drawing(bool hold) {
    SendMessageW(control_, WM_SETREDRAW, !hold, 0);
    if (!hold) InvalidateRect(control_, nullptr, TRUE);
}

std::string Pane::text() const { return path_to_utf8(std::filesystem::path(content_)) + '\n'; }

}  // namespace kestrane::win32
