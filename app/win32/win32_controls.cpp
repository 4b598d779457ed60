#include "app/win32/win32_controls.h"

#include <commctrl.h>

#include <cmath>
#include <string>

namespace kestrane::win32 {
namespace {

using layout::Part;

HFONT make_font(const wchar_t* face, int height, BYTE pitch = DEFAULT_PITCH) {
    LOGFONTW font{};
    font.lfHeight = height;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = CLEARTYPE_QUALITY;
    font.lfPitchAndFamily = pitch;
    wcsncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirectW(&font);
}

int points(int size, int dpi) { return -MulDiv(size, dpi, 72); }

// A device context with one font selected, released at the end of its scope.
class Measure {
public:
    explicit Measure(HFONT font) : dc_(GetDC(nullptr)), old_(SelectObject(dc_, font)) {}
    ~Measure() {
        SelectObject(dc_, old_);
        ReleaseDC(nullptr, dc_);
    }
    SIZE text(const wchar_t* text) const {
        SIZE size{};
        GetTextExtentPoint32W(dc_, text, static_cast<int>(wcslen(text)), &size);
        return size;
    }
    TEXTMETRICW metrics() const {
        TEXTMETRICW tm{};
        GetTextMetricsW(dc_, &tm);
        return tm;
    }

private:
    HDC dc_;
    HGDIOBJ old_;
};

// The height of a closed drop-down list in the font: made, read and removed again.
int closed_list_height(HFONT font, int dpi) {
    HWND list = CreateWindowExW(0, WC_COMBOBOXW, L"", CBS_DROPDOWNLIST | WS_VSCROLL, 0, 0,
                                MulDiv(100, dpi, 96), MulDiv(200, dpi, 96), HWND_MESSAGE, nullptr, nullptr,
                                nullptr);
    SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    RECT rect{};
    GetWindowRect(list, &rect);
    DestroyWindow(list);
    return rect.bottom - rect.top;
}

}  // namespace

Fonts::Fonts(int dpi) : dpi_(dpi) {
    heading_ = make_font(L"微软雅黑", points(68, dpi));
    caption_ = make_font(L"微软雅黑", points(14, dpi));
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, dpi);
    ui_ = CreateFontIndirectW(&metrics.lfMessageFont);
    // A family that does not exist, at no size of its own: what the system substitutes.
    number_ = make_font(L"12", 0);
    set_pane_height(MulDiv(13, dpi, 96));
}

Fonts::~Fonts() {
    for (HFONT font : {heading_, caption_, ui_, number_, pane_}) DeleteObject(font);
}

void Fonts::set_pane_height(int pixels) {
    if (pane_) DeleteObject(pane_);
    // No face named: the font mapper gives the system's fixed-pitch face.
    pane_ = make_font(L"", -pixels, FIXED_PITCH | FF_MODERN);
    pane_height_ = pixels;
}

HFONT Fonts::of(Part part) const {
    switch (part) {
        case Part::label_title: return heading_;
        case Part::directory_group:
        case Part::filter_group:
        case Part::replacement_group:
        case Part::locate_group:
        case Part::directory_caption:
        case Part::filter_caption:
        case Part::replacement_caption:
        case Part::locate_caption: return caption_;
        case Part::button_text:
        case Part::button_del: return number_;
        case Part::frame:
        case Part::text_name: return pane_;
        default: return ui_;
    }
}

const wchar_t* text_of(Part part) {
    switch (part) {
        case Part::label_title: return L"Kestrane";
        case Part::directory_group:
        case Part::directory_caption: return L"目录选择区";
        case Part::button: return L"目录选择";
        case Part::filter_group:
        case Part::filter_caption: return L"文件筛选区";
        case Part::radio_yes: return L"是";
        case Part::radio_no: return L"否";
        case Part::label_hint: return L"请输入你要筛选文件的关键字";
        case Part::button_x: return L"文件扫描";
        case Part::replacement_group:
        case Part::replacement_caption: return L"替换输入区";
        case Part::label_seek: return L"查找内容：";
        case Part::label_replace: return L"替换为   ：";
        case Part::locate_group:
        case Part::locate_caption: return L"文档内关键字搜索定位";
        case Part::label_k: return L"请输入你要搜索定位的关键字";
        case Part::button_xk: return L"搜索定位";
        case Part::button_y: return L"内容替换";
        case Part::button_text: return L"保存到TXT";
        case Part::button_del: return L"清屏操作";
        default: return L"";
    }
}

layout::Metrics measure(Fonts& fonts) {
    const int dpi = fonts.dpi();
    auto s = [dpi](int length) { return MulDiv(length, dpi, 96); };
    const int edge_x = GetSystemMetricsForDpi(SM_CXEDGE, dpi);
    const int edge_y = GetSystemMetricsForDpi(SM_CYEDGE, dpi);
    layout::Metrics m;
    m.dpi = dpi;
    auto set = [&](Part part, SIZE size) { m.natural[static_cast<int>(part)] = {size.cx, size.cy}; };
    for (Part part : {Part::label_title, Part::label_hint, Part::label_seek, Part::label_replace, Part::label_k}) {
        set(part, Measure(fonts.of(part)).text(text_of(part)));
    }
    for (Part part : {Part::directory_caption, Part::filter_caption, Part::replacement_caption,
                      Part::locate_caption}) {
        SIZE size = Measure(fonts.of(part)).text(text_of(part));
        set(part, {size.cx + s(4), size.cy});  // the group box leaves a little room on each side
    }
    for (Part part : {Part::button, Part::button_x, Part::button_xk, Part::button_y, Part::button_text,
                      Part::button_del}) {
        SIZE size = Measure(fonts.of(part)).text(text_of(part));
        set(part, {size.cx + s(16), size.cy + s(10)});
    }
    const int check = GetSystemMetricsForDpi(SM_CXMENUCHECK, dpi);
    for (Part part : {Part::radio_yes, Part::radio_no}) {
        SIZE size = Measure(fonts.of(part)).text(text_of(part));
        set(part, {check + s(6) + size.cx, std::max<LONG>(size.cy, check) + s(2)});
    }

    Measure field(fonts.ui_font());
    const int average = layout::average_char_width([&](char letter) {
        const wchar_t text[2] = {static_cast<wchar_t>(letter), 0};
        return static_cast<double>(field.text(text).cx);
    });
    const int text_height = field.metrics().tmHeight;
    // A field: the client edge and the edit control's own margins on both sides.
    m.field = {average, 2 * edge_x + s(4), text_height + 2 * edge_y + s(4)};
    m.list = {average, 2 * edge_x + GetSystemMetricsForDpi(SM_CXVSCROLL, dpi) + s(6),
              closed_list_height(fonts.ui_font(), dpi)};

    // The pane: the largest height of its face, from the interface font's down, at which
    // 60 zeros by 35 lines fit.
    auto pane_at = [&](double pixels) {
        fonts.set_pane_height(static_cast<int>(pixels));
        Measure pane(fonts.pane());
        return layout::PaneMetrics{static_cast<double>(pane.text(L"0").cx), static_cast<int>(pane.metrics().tmHeight),
                                   2 * edge_x + s(2), 2 * edge_y + s(2),
                                   GetSystemMetricsForDpi(SM_CXVSCROLL, dpi)};
    };
    const double chosen = layout::fit_pane(pane_at, std::max(text_height, s(16)), 1, s(6), dpi);
    m.pane = pane_at(chosen);
    return m;
}

}  // namespace kestrane::win32
