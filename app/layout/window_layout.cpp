#include "app/layout/window_layout.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numeric>
#include <vector>

namespace kestrane::layout {
namespace {

constexpr int kBorder = 1;         // a group's sunken border
constexpr int kCaptionIndent = 6;  // from a group's left edge to its caption

struct Padding {
    int outer_x = 0;  // on the left and on the right, outside the control
    int outer_y = 0;  // above and below, outside the control
    int inner_x = 0;  // added to the control's width on both sides
    int inner_y = 0;  // added to the control's height above and below
};

struct Cell {
    Part part;
    int row;
    int column;
    Padding padding = {};
};

struct Group {
    Part group;
    Part caption;
    int x, y;
    int inner_x, inner_y;  // between the border and the grid
    std::vector<Cell> cells;
};

struct Fixed {
    Part part;
    int x, y;
};

// Widths of the single-line controls, in average characters.
int characters_of(Part part) {
    switch (part) {
        case Part::entry_path:
        case Part::entry_seek:
        case Part::entry_replace: return 20;
        case Part::entry_x:
        case Part::entry_xy: return 25;
        case Part::get_combox: return 31;
        default: return -1;
    }
}

const std::vector<Group>& groups() {
    static const std::vector<Group> all = {
        {Part::directory_group, Part::directory_caption, 10, 151, 3, 0,
         {{Part::entry_path, 0, 0, {.outer_x = 10, .outer_y = 30, .inner_y = 4}},
          {Part::button, 0, 1, {.outer_x = 5}}}},
        {Part::filter_group, Part::filter_caption, 260, 150, 10, 18,
         {{Part::radio_yes, 0, 0}, {Part::radio_no, 1, 0}, {Part::label_hint, 0, 1}, {Part::entry_x, 1, 1}}},
        {Part::replacement_group, Part::replacement_caption, 260, 300, 15, 20,
         {{Part::label_seek, 0, 0}, {Part::label_replace, 1, 0}, {Part::entry_seek, 0, 1},
          {Part::entry_replace, 1, 1}}},
        {Part::locate_group, Part::locate_caption, 260, 450, 29, 15,
         {{Part::label_k, 0, 0, {.outer_x = 10, .outer_y = 6}}, {Part::entry_xy, 1, 0}}},
    };
    return all;
}

// The top-level controls at their own sizes; groups and the pane are placed apart.
constexpr Fixed kFixed[] = {
    {Part::get_combox, 10, 350}, {Part::button_x, 540, 200},    {Part::button_xk, 540, 500},
    {Part::button_y, 540, 350},  {Part::button_text, 670, 630}, {Part::button_del, 940, 630},
};
constexpr int kFrameX = 640, kFrameY = 150;

Size own_size(const Metrics& m, Part part) {
    const int chars = characters_of(part);
    if (chars < 0) return m.natural[static_cast<int>(part)];
    const FieldMetrics& f = part == Part::get_combox ? m.list : m.field;
    return {chars * f.average_char_width + f.chrome_width, f.height};
}

}  // namespace

int average_char_width(const std::function<double(char)>& advance) {
    double sum = 0;
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        sum += advance(letter);
        sum += advance(static_cast<char>(letter - 'a' + 'A'));
    }
    return static_cast<int>(std::lround(sum / 52));
}

int scaled(int length, int dpi) {
    // As MulDiv: rounded to the nearest, halves away from zero.
    const long long product = static_cast<long long>(length) * dpi;
    return static_cast<int>(product >= 0 ? (product + 48) / 96 : -((-product + 48) / 96));
}

Size pane_size(const PaneMetrics& pane) {
    int width = static_cast<int>(std::ceil(kPaneColumns * pane.zero_width)) + pane.chrome_width;
    return {width + pane.scroll_bar_width, kPaneLines * pane.line_height + pane.chrome_height};
}

Size pane_room(int dpi) {
    // The two lower buttons' tops bound the pane from below.
    int lower = kClientSize.height;
    for (const Fixed& fixed : kFixed)
        if (fixed.part == Part::button_text || fixed.part == Part::button_del) lower = std::min(lower, fixed.y);
    return {scaled(kClientSize.width, dpi) - scaled(kFrameX, dpi), scaled(lower, dpi) - scaled(kFrameY, dpi)};
}

double fit_pane(const std::function<PaneMetrics(double)>& at, double largest, double step, double smallest,
                int dpi) {
    const Size room = pane_room(dpi);
    double point = largest;
    Size size = pane_size(at(point));
    while (point - step >= smallest && (size.width > room.width || size.height > room.height)) {
        point -= step;
        size = pane_size(at(point));
    }
    return point;
}

WindowLayout::WindowLayout(const Metrics& m)
    : client_{scaled(kClientSize.width, m.dpi), scaled(kClientSize.height, m.dpi)} {
    auto s = [&](int length) { return scaled(length, m.dpi); };
    auto put = [&](Part part, Rect rect, Part parent = Part::count) {
        parts_[static_cast<int>(part)] = {rect, parent};
    };

    // The heading at the top edge, centred.
    const Size title = m.natural[static_cast<int>(Part::label_title)];
    put(Part::label_title, {(client_.width - title.width) / 2, 0, title.width, title.height});

    // The pane's frame: the text area, and the bar at its right over its whole height.
    const Size frame = pane_size(m.pane);
    put(Part::frame, {s(kFrameX), s(kFrameY), frame.width, frame.height});
    put(Part::text_name, {0, 0, frame.width - m.pane.scroll_bar_width, frame.height}, Part::frame);
    put(Part::scroll, {frame.width - m.pane.scroll_bar_width, 0, m.pane.scroll_bar_width, frame.height},
        Part::frame);

    for (const Fixed& fixed : kFixed) {
        const Size size = own_size(m, fixed.part);
        put(fixed.part, {s(fixed.x), s(fixed.y), size.width, size.height});
    }

    for (const Group& g : groups()) {
        // A column is as wide as its widest padded control, a row as high as its highest.
        std::vector<int> widths, heights;
        for (const Cell& cell : g.cells) {
            const Size own = own_size(m, cell.part);
            widths.resize(std::max<std::size_t>(widths.size(), cell.column + 1), 0);
            heights.resize(std::max<std::size_t>(heights.size(), cell.row + 1), 0);
            widths[cell.column] = std::max(widths[cell.column],
                                           own.width + 2 * s(cell.padding.inner_x) + 2 * s(cell.padding.outer_x));
            heights[cell.row] = std::max(heights[cell.row],
                                         own.height + 2 * s(cell.padding.inner_y) + 2 * s(cell.padding.outer_y));
        }
        // The caption takes the place of the top border; the grid starts below it.
        const Size caption = m.natural[static_cast<int>(g.caption)];
        const int left = s(kBorder) + s(g.inner_x);
        const int top = caption.height + s(g.inner_y);
        const int bottom = s(kBorder) + s(g.inner_y);
        const int grid_width = std::accumulate(widths.begin(), widths.end(), 0);
        const int grid_height = std::accumulate(heights.begin(), heights.end(), 0);
        const int width = std::max(grid_width + 2 * left, s(kCaptionIndent) + caption.width + s(kCaptionIndent));
        put(g.group, {s(g.x), s(g.y), width, grid_height + top + bottom});
        put(g.caption, {s(kCaptionIndent), 0, caption.width, caption.height}, g.group);
        for (const Cell& cell : g.cells) {
            const Size own = own_size(m, cell.part);
            const Size padded{own.width + 2 * s(cell.padding.inner_x), own.height + 2 * s(cell.padding.inner_y)};
            // Centred in its cell, the outer padding kept around it.
            const int x = left + std::accumulate(widths.begin(), widths.begin() + cell.column, 0) +
                          (widths[cell.column] - padded.width) / 2;
            const int y = top + std::accumulate(heights.begin(), heights.begin() + cell.row, 0) +
                          (heights[cell.row] - padded.height) / 2;
            put(cell.part, {x, y, padded.width, padded.height}, g.group);
        }
    }
}

Rect WindowLayout::in_window(Part part) const {
    Rect rect = (*this)[part].rect;
    for (Part parent = (*this)[part].parent; parent != Part::count; parent = (*this)[parent].parent) {
        rect.x += (*this)[parent].rect.x;
        rect.y += (*this)[parent].rect.y;
    }
    return rect;
}

}  // namespace kestrane::layout
