#pragma once
// The results pane on Windows: a control of its own, its vertical scroll bar at the
// right. The user can select its text (mouse, Shift+click, Ctrl+A) and copy it (Ctrl+C,
// Ctrl+Insert, WM_COPY) but never type into it; writes append at the end; `tag1`
// underlines what it is applied to. Appending costs the same for each line however long
// the listing grows: rows are broken with the font's advances and only the rows in view
// are drawn (a rich-edit control lays out and shapes every line it is given).
//
// From outside it answers WM_GETTEXT / WM_GETTEXTLENGTH (line ends as CR LF), WM_SETTEXT,
// EM_SETSEL, EM_SETREADONLY, WM_COPY and kUnderlinedMessage. GUI thread only.
#include <windows.h>

#include <string>
#include <string_view>

#include "app/win32/pane_rows.h"

namespace kestrane::win32 {

class Pane {
public:
    // How many characters from the start carry `tag1` (the underline only ever covers a
    // leading part of the text).
    static constexpr UINT kUnderlinedMessage = WM_USER + 0x100;

    // The control's window class, registered on first use.
    static const wchar_t* window_class();
    explicit Pane(HWND control);
    ~Pane();
    Pane(const Pane&) = delete;
    Pane& operator=(const Pane&) = delete;

    HWND handle() const { return control_; }
    // Shown in the control's ES_READONLY style: read-only unless writable and no action
    // runs. The user never types into the pane either way; the actions write it.
    void set_writable(bool writable);
    void set_action_running(bool running);
    void clear();                        // the text and every underlined range
    void append(std::wstring_view text);  // at the end, never underlined
    void underline_all();                // `tag1` from the first character to the end
    // Drawing held back while a batch of writes is applied, and what changed drawn once after.
    void hold_drawing(bool hold);
    std::string text() const;            // the content plus one line feed, UTF-8

private:
    static LRESULT CALLBACK procedure(HWND control, UINT message, WPARAM w, LPARAM l);
    LRESULT handle(UINT message, WPARAM w, LPARAM l);

    void apply_editing();
    void set_font(HFONT font);
    PaneRows::Fit fit() const;
    int text_width() const;
    int page_rows() const;       // whole rows the view shows
    std::size_t last_top() const;  // the top row with the last row at the bottom
    void rebreak();
    // Redraws what changed since the last redraw (unless drawing is held) and sets the bar.
    void refresh();
    void changed_from(std::size_t row);
    void scroll_to(std::size_t top);
    void paint(HDC dc, const RECT& dirty);
    void draw_row(HDC dc, const PaneRows::Row& row, int y);
    std::size_t position_at(int x, int y) const;
    void select(std::size_t anchor, std::size_t caret);
    void copy() const;
    std::wstring with_crlf(std::size_t from, std::size_t to) const;
    void set_content(std::wstring_view text);
    void key(WPARAM key);
    void wheel(int delta);

    HWND control_;
    HFONT font_ = nullptr;            // the window's, not ours
    HFONT underlined_font_ = nullptr;  // ours: font_ with an underline
    HDC measure_ = nullptr;            // font_ selected, for breaking rows
    int line_height_ = 16;
    int margin_ = 2;
    PaneRows rows_;
    std::size_t underlined_to_ = 0;  // `tag1` covers [0, underlined_to_)
    std::size_t anchor_ = 0, caret_ = 0;  // the selection, between them
    std::size_t top_ = 0;            // the first row in view
    std::size_t drawn_top_ = 0;      // top_ when the view was last brought up to date
    std::size_t changed_ = static_cast<std::size_t>(-1);  // first row to redraw, if any
    bool redraw_all_ = false;
    int held_ = 0;
    int wheel_rest_ = 0;
    bool selecting_ = false;
    bool writable_ = false;
    bool action_running_ = false;
};

}  // namespace kestrane::win32
