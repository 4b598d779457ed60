#include "app/win32/win32_window.h"

#include <commctrl.h>

#include <utility>

#include "app/layout/window_layout.h"
#include "app/run_action.h"
#include "app/win32/win32_actions.h"
#include "app/win32/win32_controls.h"
#include "app/win32/win32_dialogs.h"
#include "app/win32/win32_pane.h"
#include "app/win32/win32_window_state.h"

namespace kestrane::win32 {
namespace {

using layout::Part;

constexpr const wchar_t* kWindowClass = L"KestraneMainWindow";
constexpr UINT kActionEnded = WM_APP + 2;
constexpr UINT_PTR kFlushTimer = 1;
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

// How one control is made: its part, window class (null: the pane's own) and styles.
struct ControlPlan {
    Part part;
    const wchar_t* window_class;
    DWORD style;
    DWORD extended = 0;
};

// Every control in the order it is created, which is the tab order.
const ControlPlan kControls[] = {
    {Part::label_title, WC_STATICW, SS_LEFT | SS_NOPREFIX},
    {Part::frame, nullptr, ES_READONLY | WS_VSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE},  // the pane, its bar at the right
    {Part::directory_group, WC_BUTTONW, BS_GROUPBOX},
    {Part::entry_path, WC_EDITW, ES_AUTOHSCROLL | ES_READONLY | WS_TABSTOP, WS_EX_CLIENTEDGE},
    {Part::button, WC_BUTTONW, BS_PUSHBUTTON | WS_TABSTOP},
    {Part::get_combox, WC_COMBOBOXW, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {Part::filter_group, WC_BUTTONW, BS_GROUPBOX},
    {Part::radio_yes, WC_BUTTONW, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {Part::radio_no, WC_BUTTONW, BS_AUTORADIOBUTTON},
    {Part::label_hint, WC_STATICW, SS_LEFT | SS_NOPREFIX | WS_GROUP},
    {Part::entry_x, WC_EDITW, ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP, WS_EX_CLIENTEDGE},
    {Part::button_x, WC_BUTTONW, BS_PUSHBUTTON | WS_TABSTOP},
    {Part::replacement_group, WC_BUTTONW, BS_GROUPBOX},
    {Part::label_seek, WC_STATICW, SS_LEFT | SS_NOPREFIX},
    {Part::label_replace, WC_STATICW, SS_LEFT | SS_NOPREFIX},
    {Part::entry_seek, WC_EDITW, ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE},
    {Part::entry_replace, WC_EDITW, ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE},
    {Part::locate_group, WC_BUTTONW, BS_GROUPBOX},
    {Part::label_k, WC_STATICW, SS_LEFT | SS_NOPREFIX},
    {Part::entry_xy, WC_EDITW, ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE},
    {Part::button_xk, WC_BUTTONW, BS_PUSHBUTTON | WS_TABSTOP},
    {Part::button_y, WC_BUTTONW, BS_PUSHBUTTON | WS_TABSTOP},
    {Part::button_text, WC_BUTTONW, BS_PUSHBUTTON | WS_TABSTOP},
    {Part::button_del, WC_BUTTONW, BS_PUSHBUTTON | WS_TABSTOP},
};

// The buttons that start actions or clear the pane.
constexpr Part kActionButtons[] = {Part::button_x, Part::button_y, Part::button_xk, Part::button_text,
                                   Part::button_del};

}  // namespace

MainWindow::MainWindow(automation::ApplicationFactory& word_processor) : word_processor_(word_processor) {}

MainWindow::~MainWindow() {
    if (action_.joinable()) {
        // The window is gone: the action's next call on it fails at once.
        if (state_) state_->request_stop();
        action_.join();
    }
}

void MainWindow::show(int how) {
    WNDCLASSEXW type{};
    type.cbSize = sizeof(type);
    type.lpfnWndProc = procedure;
    type.hInstance = GetModuleHandleW(nullptr);
    type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    type.lpszClassName = kWindowClass;
    type.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    RegisterClassExW(&type);
    window_ = CreateWindowExW(0, kWindowClass, kWindowTitle, kWindowStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, type.hInstance, this);
    create_controls();
    place(static_cast<int>(GetDpiForWindow(window_)), nullptr);
    ShowWindow(window_, how);
    UpdateWindow(window_);
}

void MainWindow::create_controls() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    for (const ControlPlan& plan : kControls) {
        const wchar_t* type = plan.window_class ? plan.window_class : Pane::window_class();
        CreateWindowExW(plan.extended, type, text_of(plan.part), WS_CHILD | WS_VISIBLE | plan.style, 0, 0, 0, 0,
                        window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(control_id(plan.part))), instance,
                        nullptr);
    }
    HWND list = GetDlgItem(window_, control_id(Part::get_combox));
    for (const wchar_t* mode : kModes) SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(mode));
    SendMessageW(list, CB_SETCURSEL, 2, 0);
    pane_ = std::make_unique<Pane>(GetDlgItem(window_, control_id(Part::frame)));
    state_ = std::make_unique<Win32WindowState>(window_, *pane_);
}

void MainWindow::place(int dpi, const RECT* suggested) {
    auto fonts = std::make_unique<Fonts>(dpi);
    const layout::WindowLayout places(measure(*fonts));
    for (const ControlPlan& plan : kControls) {
        HWND control = GetDlgItem(window_, control_id(plan.part));
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(fonts->of(plan.part)), FALSE);
        layout::Rect r = places.in_window(plan.part);
        // A drop-down list's height includes its list when open: room for its five entries.
        if (plan.part == Part::get_combox) r.height += MulDiv(160, dpi, 96);
        MoveWindow(control, r.x, r.y, r.width, r.height, FALSE);
    }
    fonts_ = std::move(fonts);  // the old fonts only once no control uses them
    RECT frame{0, 0, places.client().width, places.client().height};
    AdjustWindowRectExForDpi(&frame, kWindowStyle, FALSE, 0, static_cast<UINT>(dpi));
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    if (suggested)
        SetWindowPos(window_, nullptr, suggested->left, suggested->top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    else
        SetWindowPos(window_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(window_, nullptr, TRUE);
}

LRESULT CALLBACK MainWindow::procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return self ? self->handle(message, w, l) : DefWindowProcW(window, message, w, l);
}

LRESULT MainWindow::handle(UINT message, WPARAM w, LPARAM l) {
    switch (message) {
        case WM_COMMAND:
            command(LOWORD(w), HIWORD(w));
            return 0;
        case Win32WindowState::kCallMessage:
            Win32WindowState::run_sent_call(l);
            return 0;
        case kActionEnded:
            action_ended();
            return 0;
        case WM_TIMER:
            if (w == kFlushTimer) state_->flush();
            return 0;
        case WM_SETCURSOR:
            if (running_) {
                SetCursor(LoadCursorW(nullptr, IDC_WAIT));
                return TRUE;
            }
            break;
        case WM_DPICHANGED:
            place(HIWORD(w), reinterpret_cast<const RECT*>(l));
            return 0;
        case WM_CLOSE:
            if (running_) {
                // The action ends at its next call on the window, after the document in
                // hand; the window closes once it has ended.
                close_requested_ = true;
                state_->request_stop();
                return 0;
            }
            DestroyWindow(window_);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
    }
    return DefWindowProcW(window_, message, w, l);
}

void MainWindow::command(int id, int code) {
    if (code != BN_CLICKED) return;
    if (id == control_id(Part::button)) path();
    if (id == control_id(Part::radio_yes) || id == control_id(Part::radio_no)) check_2();
    if (id == control_id(Part::button_del)) delete_();
    if (id == control_id(Part::button_x)) run(scan_action());
    if (id == control_id(Part::button_y)) run(replace_action(word_processor_));
    if (id == control_id(Part::button_xk)) run(locate_action());
    if (id == control_id(Part::button_text)) run(save_action());
}

void MainWindow::path() {
    // The field keeps its text while the chooser is open, then takes its result as given.
    const std::wstring chosen = choose_folder(window_);
    SetDlgItemTextW(window_, control_id(Part::entry_path), chosen.c_str());
}

void MainWindow::check_2() {
    HWND keyword = GetDlgItem(window_, control_id(Part::entry_x));
    if (IsDlgButtonChecked(window_, control_id(Part::radio_no)) == BST_CHECKED) {
        SetWindowTextW(keyword, L"");
        SendMessageW(keyword, EM_SETREADONLY, TRUE, 0);
    } else {
        SendMessageW(keyword, EM_SETREADONLY, FALSE, 0);
    }
}

void MainWindow::delete_() {
    pane_->set_writable(true);
    pane_->clear();
    pane_->set_writable(false);
}

void MainWindow::run(std::function<void(WindowState&)> action) {
    if (running_ || !action) return;
    running_ = true;
    set_busy(true);
    state_->allow_calls();
    SetTimer(window_, kFlushTimer, Win32WindowState::kBatchMilliseconds, nullptr);
    action_ = std::thread([this, action = std::move(action)] {
        run_action(action, *state_);
        PostMessageW(window_, kActionEnded, 0, 0);
    });
}

void MainWindow::action_ended() {
    action_.join();  // it has nothing left to do but return
    running_ = false;
    KillTimer(window_, kFlushTimer);
    state_->flush();
    // Whatever happened, the pane is read-only again once the action is over.
    pane_->set_writable(false);
    set_busy(false);
    if (close_requested_) DestroyWindow(window_);
}

void MainWindow::set_busy(bool busy) {
    for (Part part : kActionButtons) EnableWindow(GetDlgItem(window_, control_id(part)), !busy);
    pane_->set_action_running(busy);
    POINT at;
    GetCursorPos(&at);
    SetCursorPos(at.x, at.y);  // the cursor takes its new shape at once
}

}  // namespace kestrane::win32
