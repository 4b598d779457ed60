#include "app/win32/win32_pane.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "common/native_text.h"

namespace kestrane::win32 {
namespace {

constexpr const wchar_t* kClassName = L"KestranePane";
constexpr std::size_t kNone = static_cast<std::size_t>(-1);
// Handed to the measure at most: no row of the pane holds more.
constexpr std::size_t kLongestRow = 4096;

}  // namespace

const wchar_t* Pane::window_class() {
    static const wchar_t* const name = [] {
        WNDCLASSEXW type{};
        type.cbSize = sizeof(type);
        type.lpfnWndProc = procedure;
        type.hInstance = GetModuleHandleW(nullptr);
        type.hCursor = LoadCursorW(nullptr, IDC_IBEAM);
        type.lpszClassName = kClassName;
        RegisterClassExW(&type);
        return kClassName;
    }();
    return name;
}

Pane::Pane(HWND control) : control_(control) {
    measure_ = CreateCompatibleDC(nullptr);
    SetWindowLongPtrW(control_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    set_font(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    apply_editing();
}

Pane::~Pane() {
    if (IsWindow(control_)) SetWindowLongPtrW(control_, GWLP_USERDATA, 0);
    SelectObject(measure_, GetStockObject(SYSTEM_FONT));
    DeleteDC(measure_);
    if (underlined_font_) DeleteObject(underlined_font_);
}

LRESULT CALLBACK Pane::procedure(HWND control, UINT message, WPARAM w, LPARAM l) {
    auto* self = reinterpret_cast<Pane*>(GetWindowLongPtrW(control, GWLP_USERDATA));
    if (message == WM_NCDESTROY) SetWindowLongPtrW(control, GWLP_USERDATA, 0);
    return self ? self->handle(message, w, l) : DefWindowProcW(control, message, w, l);
}

LRESULT Pane::handle(UINT message, WPARAM w, LPARAM l) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint_info;
            HDC dc = BeginPaint(control_, &paint_info);
            paint(dc, paint_info.rcPaint);
            EndPaint(control_, &paint_info);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;  // painting fills the background
        case WM_SIZE:
            rebreak();
            refresh();
            return 0;
        case WM_SETFONT:
            set_font(reinterpret_cast<HFONT>(w));
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(font_);
        case WM_VSCROLL: {
            const auto page = static_cast<long long>(page_rows());
            const auto top = static_cast<long long>(top_);
            switch (LOWORD(w)) {
                case SB_LINEUP: scroll_to(static_cast<std::size_t>(std::max(top - 1, 0LL))); break;
                case SB_LINEDOWN: scroll_to(top_ + 1); break;
                case SB_PAGEUP: scroll_to(static_cast<std::size_t>(std::max(top - std::max(page, 1LL), 0LL))); break;
                case SB_PAGEDOWN: scroll_to(top_ + static_cast<std::size_t>(std::max(page, 1LL))); break;
                case SB_TOP: scroll_to(0); break;
                case SB_BOTTOM: scroll_to(last_top()); break;
                case SB_THUMBTRACK:
                case SB_THUMBPOSITION: {
                    SCROLLINFO bar{};
                    bar.cbSize = sizeof(bar);
                    bar.fMask = SIF_TRACKPOS;
                    GetScrollInfo(control_, SB_VERT, &bar);
                    scroll_to(static_cast<std::size_t>(std::max(bar.nTrackPos, 0)));
                    break;
                }
            }
            return 0;
        }
        case WM_MOUSEWHEEL:
            wheel(GET_WHEEL_DELTA_WPARAM(w));
            return 0;
        case WM_LBUTTONDOWN: {
            SetFocus(control_);
            SetCapture(control_);
            selecting_ = true;
            const std::size_t at = position_at(GET_X_LPARAM(l), GET_Y_LPARAM(l));
            select((w & MK_SHIFT) ? anchor_ : at, at);
            return 0;
        }
        case WM_MOUSEMOVE:
            if (selecting_) {
                RECT client;
                GetClientRect(control_, &client);
                const int y = GET_Y_LPARAM(l);
                // Dragging past an edge scrolls a row at a time.
                if (y < 0 && top_ > 0) scroll_to(top_ - 1);
                if (y >= client.bottom) scroll_to(top_ + 1);
                select(anchor_, position_at(GET_X_LPARAM(l), y));
            }
            return 0;
        case WM_LBUTTONUP:
            if (selecting_) ReleaseCapture();
            selecting_ = false;
            return 0;
        case WM_CAPTURECHANGED:
            selecting_ = false;
            return 0;
        case WM_KEYDOWN:
            key(w);
            return 0;
        case WM_CHAR:
            return 0;  // never typed into
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS | DLGC_WANTCHARS;  // Tab still moves on
        case WM_COPY:
            copy();
            return 0;
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(with_crlf(0, rows_.text().size()).size());
        case WM_GETTEXT: {
            if (w == 0 || !l) return 0;
            const std::wstring text = with_crlf(0, rows_.text().size());
            const std::size_t count = std::min<std::size_t>(text.size(), w - 1);
            auto* buffer = reinterpret_cast<wchar_t*>(l);
            std::memcpy(buffer, text.data(), count * sizeof(wchar_t));
            buffer[count] = L'\0';
            return static_cast<LRESULT>(count);
        }
        case WM_SETTEXT:
            set_content(l ? reinterpret_cast<const wchar_t*>(l) : L"");
            return TRUE;
        case EM_SETSEL: {
            const std::size_t size = rows_.text().size();
            const auto start = static_cast<long long>(static_cast<LONG_PTR>(w));
            const auto end = static_cast<long long>(l);
            if (start < 0) {
                select(caret_, caret_);
            } else {
                const std::size_t to = end < 0 ? size : std::min<std::size_t>(static_cast<std::size_t>(end), size);
                select(std::min<std::size_t>(static_cast<std::size_t>(start), size), to);
            }
            return 0;
        }
        case EM_GETSEL: {
            const auto from = static_cast<DWORD>(std::min(anchor_, caret_));
            const auto to = static_cast<DWORD>(std::max(anchor_, caret_));
            if (w) *reinterpret_cast<DWORD*>(w) = from;
            if (l) *reinterpret_cast<DWORD*>(l) = to;
            return MAKELRESULT(std::min<DWORD>(from, 0xFFFF), std::min<DWORD>(to, 0xFFFF));
        }
        case EM_SETREADONLY: {
            const LONG style = GetWindowLongW(control_, GWL_STYLE);
            SetWindowLongW(control_, GWL_STYLE, w ? (style | ES_READONLY) : (style & ~ES_READONLY));
            return TRUE;
        }
        case kUnderlinedMessage:
            return static_cast<LRESULT>(underlined_to_);
    }
    return DefWindowProcW(control_, message, w, l);
}

void Pane::set_writable(bool writable) {
    writable_ = writable;
    apply_editing();
}

void Pane::set_action_running(bool running) {
    action_running_ = running;
    apply_editing();
}

void Pane::apply_editing() { SendMessageW(control_, EM_SETREADONLY, !(writable_ && !action_running_), 0); }

void Pane::set_font(HFONT font) {
    font_ = font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    LOGFONTW description{};
    GetObjectW(font_, sizeof(description), &description);
    description.lfUnderline = TRUE;
    if (underlined_font_) DeleteObject(underlined_font_);
    underlined_font_ = CreateFontIndirectW(&description);
    SelectObject(measure_, font_);
    TEXTMETRICW metrics{};
    GetTextMetricsW(measure_, &metrics);
    line_height_ = std::max<int>(metrics.tmHeight, 1);
    margin_ = MulDiv(2, static_cast<int>(GetDpiForWindow(control_)), 96);
    rebreak();
    refresh();
}

PaneRows::Fit Pane::fit() const {
    return [dc = measure_](std::wstring_view text, int width) {
        int fitting = 0;
        SIZE size{};
        GetTextExtentExPointW(dc, text.data(), static_cast<int>(std::min(text.size(), kLongestRow)), width, &fitting,
                              nullptr, &size);
        return static_cast<std::size_t>(std::max(fitting, 0));
    };
}

int Pane::text_width() const {
    RECT client;
    GetClientRect(control_, &client);
    return client.right - 2 * margin_;
}

int Pane::page_rows() const {
    RECT client;
    GetClientRect(control_, &client);
    return std::max<int>(client.bottom / line_height_, 0);
}

std::size_t Pane::last_top() const {
    const auto page = static_cast<std::size_t>(page_rows());
    const std::size_t count = rows_.rows().size();
    return count > page ? count - page : 0;
}

void Pane::rebreak() {
    const std::size_t first_shown = rows_.rows()[std::min(top_, rows_.rows().size() - 1)].start;
    rows_.rebreak(fit(), text_width());
    top_ = std::min(rows_.row_of(first_shown), last_top());
    redraw_all_ = true;
}

void Pane::changed_from(std::size_t row) { changed_ = std::min(changed_, row); }

void Pane::refresh() {
    if (held_ > 0) return;
    SCROLLINFO bar{};
    bar.cbSize = sizeof(bar);
    bar.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
    bar.nMin = 0;
    bar.nMax = static_cast<int>(rows_.rows().size()) - 1;
    bar.nPage = static_cast<UINT>(page_rows());
    bar.nPos = static_cast<int>(top_);
    SetScrollInfo(control_, SB_VERT, &bar, TRUE);

    const auto moved = static_cast<long long>(drawn_top_) - static_cast<long long>(top_);
    // The rows still in view move with their pixels and only the rows uncovered are drawn,
    // unless part of the view still waits to be drawn (its pixels are not the rows yet).
    if (redraw_all_ || std::llabs(moved) >= page_rows() || (moved != 0 && GetUpdateRect(control_, nullptr, FALSE))) {
        InvalidateRect(control_, nullptr, FALSE);
    } else {
        if (moved != 0)
            ScrollWindowEx(control_, 0, static_cast<int>(moved) * line_height_, nullptr, nullptr, nullptr, nullptr,
                           SW_INVALIDATE);
        if (changed_ != kNone) {
            RECT client;
            GetClientRect(control_, &client);
            const long long y = (static_cast<long long>(changed_) - static_cast<long long>(top_)) * line_height_;
            if (y < client.bottom) {
                client.top = static_cast<LONG>(std::max(y, 0LL));
                InvalidateRect(control_, &client, FALSE);
            }
        }
    }
    drawn_top_ = top_;
    changed_ = kNone;
    redraw_all_ = false;
}

void Pane::scroll_to(std::size_t top) {
    top = std::min(top, last_top());
    if (top == top_) return;
    top_ = top;
    refresh();
}

void Pane::clear() {
    rows_.clear();
    underlined_to_ = 0;
    anchor_ = caret_ = 0;
    top_ = 0;
    redraw_all_ = true;
    refresh();
}

void Pane::append(std::wstring_view text) {
    if (text.empty()) return;
    const bool following = top_ >= last_top();
    changed_from(rows_.append(text, fit(), text_width()));
    if (following) top_ = last_top();
    refresh();
}

void Pane::underline_all() {
    changed_from(rows_.row_of(underlined_to_));
    underlined_to_ = rows_.text().size();
    refresh();
}

void Pane::hold_drawing(bool hold) {
    held_ = hold ? 1 : 0;
    if (!hold) refresh();
}

std::string Pane::text() const { return path_to_utf8(std::filesystem::path(rows_.text())) + '\n'; }

void Pane::set_content(std::wstring_view text) {
    std::wstring lines;
    lines.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\r') {
            lines += L'\n';
            if (i + 1 < text.size() && text[i + 1] == L'\n') ++i;
        } else {
            lines += text[i];
        }
    }
    clear();
    append(lines);
}

void Pane::paint(HDC dc, const RECT& dirty) {
    FillRect(dc, &dirty, GetSysColorBrush(COLOR_WINDOW));
    SetBkMode(dc, TRANSPARENT);
    const HGDIOBJ old = SelectObject(dc, font_);
    const auto& rows = rows_.rows();
    const int first = std::max<int>(dirty.top, 0) / line_height_;
    for (std::size_t r = top_ + static_cast<std::size_t>(first); r < rows.size(); ++r) {
        const int y = static_cast<int>(r - top_) * line_height_;
        if (y >= dirty.bottom) break;
        draw_row(dc, rows[r], y);
    }
    SelectObject(dc, old);
}

void Pane::draw_row(HDC dc, const PaneRows::Row& row, int y) {
    const std::wstring& text = rows_.text();
    const std::size_t low = std::min(anchor_, caret_), high = std::max(anchor_, caret_);
    const std::size_t end = row.start + row.length;
    int x = margin_;
    // Cut where the underline or the selection starts or ends.
    for (std::size_t from = row.start; from < end;) {
        std::size_t to = end;
        for (std::size_t cut : {underlined_to_, low, high})
            if (cut > from && cut < to) to = cut;
        const bool selected = from >= low && from < high;
        SelectObject(dc, from < underlined_to_ ? underlined_font_ : font_);
        const int count = static_cast<int>(to - from);
        SIZE size{};
        GetTextExtentPoint32W(dc, text.data() + from, count, &size);
        if (selected) {
            const RECT box{x, y, x + size.cx, y + line_height_};
            SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
            SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            ExtTextOutW(dc, x, y, ETO_OPAQUE, &box, text.data() + from, static_cast<UINT>(count), nullptr);
        } else {
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            ExtTextOutW(dc, x, y, 0, nullptr, text.data() + from, static_cast<UINT>(count), nullptr);
        }
        x += size.cx;
        from = to;
    }
    // A selected line end shows as a narrow box, so a selection over empty lines is seen.
    if (end < text.size() && text[end] == L'\n' && end >= low && end < high) {
        const RECT box{x, y, x + std::max(line_height_ / 3, 1), y + line_height_};
        FillRect(dc, &box, GetSysColorBrush(COLOR_HIGHLIGHT));
    }
}

std::size_t Pane::position_at(int x, int y) const {
    const auto& rows = rows_.rows();
    const long long offset = y >= 0 ? y / line_height_ : (y - line_height_ + 1) / line_height_;
    const long long index =
        std::clamp<long long>(static_cast<long long>(top_) + offset, 0, static_cast<long long>(rows.size()) - 1);
    const PaneRows::Row& row = rows[static_cast<std::size_t>(index)];
    if (row.length == 0) return row.start;
    std::vector<int> ends(row.length);
    SIZE size{};
    GetTextExtentExPointW(measure_, rows_.text().data() + row.start, static_cast<int>(row.length), 0, nullptr,
                          ends.data(), &size);
    const int along = x - margin_;
    for (std::size_t i = 0; i < row.length; ++i) {
        const int left = i == 0 ? 0 : ends[i - 1];
        if (along < (left + ends[i]) / 2) return row.start + i;
    }
    return row.start + row.length;
}

void Pane::select(std::size_t anchor, std::size_t caret) {
    if (anchor == anchor_ && caret == caret_) return;
    anchor_ = anchor;
    caret_ = caret;
    redraw_all_ = true;
    refresh();
}

std::wstring Pane::with_crlf(std::size_t from, std::size_t to) const {
    std::wstring out;
    out.reserve(to - from + (to - from) / 16);
    for (std::size_t i = from; i < to; ++i) {
        const wchar_t c = rows_.text()[i];
        if (c == L'\n') out += L'\r';
        out += c;
    }
    return out;
}

void Pane::copy() const {
    const std::size_t low = std::min(anchor_, caret_), high = std::max(anchor_, caret_);
    if (low == high || !OpenClipboard(control_)) return;
    EmptyClipboard();
    const std::wstring text = with_crlf(low, high);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    if (memory) {
        std::memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
        GlobalUnlock(memory);
        if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
    }
    CloseClipboard();
}

void Pane::key(WPARAM key) {
    const bool control = GetKeyState(VK_CONTROL) < 0;
    const std::size_t page = static_cast<std::size_t>(std::max(page_rows(), 1));
    switch (key) {
        case 'A':
            if (control) select(0, rows_.text().size());
            break;
        case 'C':
        case VK_INSERT:
            if (control) copy();
            break;
        case VK_UP: scroll_to(top_ > 0 ? top_ - 1 : 0); break;
        case VK_DOWN: scroll_to(top_ + 1); break;
        case VK_PRIOR: scroll_to(top_ > page ? top_ - page : 0); break;
        case VK_NEXT: scroll_to(top_ + page); break;
        case VK_HOME: scroll_to(0); break;
        case VK_END: scroll_to(last_top()); break;
    }
}

void Pane::wheel(int delta) {
    UINT lines = 3;
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    const long long step = lines == WHEEL_PAGESCROLL ? std::max(page_rows(), 1) : static_cast<long long>(lines);
    wheel_rest_ += delta;
    const long long notches = wheel_rest_ / WHEEL_DELTA;
    wheel_rest_ %= WHEEL_DELTA;
    const long long top = static_cast<long long>(top_) - notches * step;
    scroll_to(static_cast<std::size_t>(std::max(top, 0LL)));
}

}  // namespace kestrane::win32
