#pragma once
// The main window's places and sizes, worked out from its description (fixed positions,
// the captioned groups with their grids and paddings, widths in characters, the pane in
// digit zeros and lines, the heading centred at the top edge) and from the sizes a shell
// measures in its own toolkit and fonts. No toolkit here: every shell places its
// controls from this one computation.
#include <array>
#include <functional>

namespace kestrane::layout {

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Every placed part of the window: the controls in the order they are created, then the
// groups' captions and the two parts of the results pane's frame.
enum class Part {
    label_title,
    frame,
    directory_group,
    entry_path,
    button,
    get_combox,
    filter_group,
    radio_yes,
    radio_no,
    label_hint,
    entry_x,
    button_x,
    replacement_group,
    label_seek,
    label_replace,
    entry_seek,
    entry_replace,
    locate_group,
    label_k,
    entry_xy,
    button_xk,
    button_y,
    button_text,
    button_del,
    directory_caption,
    filter_caption,
    replacement_caption,
    locate_caption,
    text_name,  // the pane's text area, inside frame
    scroll,     // its scroll bar, inside frame at the right
    count,
};
inline constexpr int kPartCount = static_cast<int>(Part::count);

// The window's client area at 96 dots per inch.
inline constexpr Size kClientSize{1080, 700};
inline constexpr int kPaneColumns = 60;  // in widths of the digit zero
inline constexpr int kPaneLines = 35;

// A single-line control whose width is given in average characters of its font.
struct FieldMetrics {
    int average_char_width = 0;
    int chrome_width = 0;  // what the control adds to its characters: frame, margins, arrow
    int height = 0;
};

// The results pane in its font.
struct PaneMetrics {
    double zero_width = 0;  // the advance of the digit zero
    int line_height = 0;
    int chrome_width = 0;   // frame and margins around the text, both sides together
    int chrome_height = 0;
    int scroll_bar_width = 0;
};

// What the shell measures, in its pixels at dpi.
struct Metrics {
    int dpi = 96;
    // The own size of each label, radio button, push button and caption, and of the
    // heading; the other entries are not read.
    std::array<Size, kPartCount> natural{};
    FieldMetrics field;  // the five single-line fields
    FieldMetrics list;   // the mode list
    PaneMetrics pane;
};

// Where a part stands: its rectangle relative to its parent, the window or its group.
struct Placement {
    Rect rect;
    Part parent = Part::count;  // Part::count: the window's client area
};

class WindowLayout {
public:
    explicit WindowLayout(const Metrics& metrics);

    const Placement& operator[](Part part) const { return parts_[static_cast<int>(part)]; }
    // The rectangle in the window's client area.
    Rect in_window(Part part) const;
    Size client() const { return client_; }

private:
    std::array<Placement, kPartCount> parts_{};
    Size client_;
};

// A font's average character width in whole pixels: the mean advance of the 52 Latin
// letters. A CJK face's own average width is about one em, which would make a field of
// Latin characters nearly twice as wide as under a Latin face.
int average_char_width(const std::function<double(char letter)>& advance);

// A length at 96 dots per inch, at dpi (rounded to the nearest pixel).
int scaled(int length, int dpi);

// The frame of the results pane: the text area of kPaneColumns by kPaneLines and its bar.
Size pane_size(const PaneMetrics& pane);
// The room the frame has: from its corner to the window's right edge and to the lower
// buttons.
Size pane_room(int dpi);

// The largest point size, from `largest` downwards in steps of `step` but not below
// `smallest`, at which the pane measured by `at` fits its room (the smallest tried when
// none does).
double fit_pane(const std::function<PaneMetrics(double point_size)>& at, double largest, double step,
                double smallest, int dpi);

}  // namespace kestrane::layout
