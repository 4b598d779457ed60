#pragma once
// The results pane on Windows: a rich-edit control with its vertical scroll bar at the
// right. Read-only outside an action, selectable and copyable; writes append at the end;
// `tag1` underlines what it is applied to. GUI thread only.
#include <windows.h>

#include <string>
#include <string_view>

namespace kestrane::win32 {

class Pane {
public:
    // The control's window class; its library must be loaded before it is created.
    static const wchar_t* window_class();
    explicit Pane(HWND control);

    HWND handle() const { return control_; }
    // Whether the user can type into the pane; while an action runs never, whatever
    // set_writable asks.
    void set_writable(bool writable);
    void set_action_running(bool running);
    void clear();                        // the text and every underlined range
    void append(std::wstring_view text);  // at the end, never underlined
    void underline_all();                // `tag1` from the first character to the end
    // Drawing held back while a batch of writes is applied, and the pane drawn once after.
    void hold_drawing(bool hold);
    std::string text() const;            // the content plus one line feed, UTF-8

private:
    void apply_editing();

    HWND control_;
    std::wstring content_;    // what was written, line feeds as written
    long underlined_to_ = 0;  // `tag1` covers [0, underlined_to_) in the control's positions
    long end_ = 0;            // the control's position after its last character
    bool writable_ = false;
    bool action_running_ = false;
};

}  // namespace kestrane::win32
