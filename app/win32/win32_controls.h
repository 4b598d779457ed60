#pragma once
// The main window's controls on Windows: their identifiers (in the order they are
// created, which is also the tab order), texts and fonts, and the measures the window's
// layout needs of them.
#include <windows.h>

#include <array>

#include "app/layout/window_layout.h"

namespace kestrane::win32 {

// Control identifiers: 100 + the part's number, so that a part and its control agree.
constexpr int control_id(layout::Part part) { return 100 + static_cast<int>(part); }

// The window's fonts at one DPI.
class Fonts {
public:
    explicit Fonts(int dpi);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    HFONT heading() const { return heading_; }    // "微软雅黑" 68 points
    HFONT caption() const { return caption_; }    // "微软雅黑" 14 points
    HFONT ui_font() const { return ui_; }  // the system's message font
    HFONT number() const { return number_; }      // the family "12", the default size
    HFONT pane() const { return pane_; }          // the system's fixed-width face
    int dpi() const { return dpi_; }

    // The font a part is drawn in.
    HFONT of(layout::Part part) const;
    // The pane's face at a height of `pixels`, replacing the one it had.
    void set_pane_height(int pixels);
    int pane_height() const { return pane_height_; }

private:
    int dpi_;
    HFONT heading_, caption_, ui_, number_, pane_ = nullptr;
    int pane_height_ = 0;
};

// The text a part shows (UTF-16), empty for those with none.
const wchar_t* text_of(layout::Part part);

// The window caption.
inline constexpr const wchar_t* kWindowTitle = L"Kestrane V1.0  -Tovin制作";
// The entries of the mode list, in order; the third is selected at start.
inline constexpr std::array<const wchar_t*, 5> kModes = {L"替换页眉", L"替换页脚", L"替换正文",
                                                         L"替换页眉和页脚", L"替换页眉、页脚和正文"};

// What the layout needs, measured with these fonts in this process. The pane's face is
// fitted first (the largest height that fits its room), which changes fonts.pane().
layout::Metrics measure(Fonts& fonts);

}  // namespace kestrane::win32
