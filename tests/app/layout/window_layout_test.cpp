// The window's places and sizes from fixed metrics: the stated positions, the grids with
// their paddings, widths in characters, the pane in zeros and lines, scaling by DPI.
#include <gtest/gtest.h>

#include "app/layout/window_layout.h"

namespace kestrane::layout {
namespace {

// Round numbers, so that each expected place below can be worked out by hand.
Metrics fixed_metrics(int dpi = 96) {
    Metrics m;
    m.dpi = dpi;
    auto set = [&](Part part, Size size) { m.natural[static_cast<int>(part)] = size; };
    set(Part::label_title, {300, 100});
    set(Part::button, {60, 24});
    set(Part::radio_yes, {30, 20});
    set(Part::radio_no, {30, 22});
    set(Part::label_hint, {150, 18});
    set(Part::button_x, {60, 24});
    set(Part::label_seek, {70, 18});
    set(Part::label_replace, {72, 18});
    set(Part::label_k, {150, 18});
    set(Part::button_xk, {60, 24});
    set(Part::button_y, {60, 24});
    set(Part::button_text, {70, 26});
    set(Part::button_del, {64, 26});
    set(Part::directory_caption, {80, 20});
    set(Part::filter_caption, {80, 20});
    set(Part::replacement_caption, {80, 20});
    set(Part::locate_caption, {300, 20});  // wider than its grid
    m.field = {7, 10, 22};
    m.list = {6, 30, 24};
    m.pane = {6.5, 13, 4, 5, 15};
    return m;
}

TEST(WindowLayout, TopLevelPartsStandAtTheirPlacesAtTheirOwnSizes) {
    const WindowLayout l(fixed_metrics());
    EXPECT_EQ(l.client(), (Size{1080, 700}));
    struct Case { Part part; Rect rect; };
    const Case cases[] = {
        {Part::label_title, {390, 0, 300, 100}},  // centred at the top edge
        {Part::get_combox, {10, 350, 31 * 6 + 30, 24}},
        {Part::button_x, {540, 200, 60, 24}},
        {Part::button_xk, {540, 500, 60, 24}},
        {Part::button_y, {540, 350, 60, 24}},
        {Part::button_text, {670, 630, 70, 26}},
        {Part::button_del, {940, 630, 64, 26}},
        // 60 zeros of 6.5 and 35 lines of 13, the chrome and the bar at the right.
        {Part::frame, {640, 150, 390 + 4 + 15, 35 * 13 + 5}},
        {Part::text_name, {0, 0, 394, 460}},
        {Part::scroll, {394, 0, 15, 460}},
    };
    for (const auto& [part, rect] : cases) {
        EXPECT_EQ(l[part].rect, rect) << static_cast<int>(part);
        EXPECT_EQ(l[part].parent, part == Part::text_name || part == Part::scroll ? Part::frame : Part::count);
    }
}

TEST(WindowLayout, GroupsHoldTheirGridsWithTheirPaddings) {
    const WindowLayout l(fixed_metrics());
    struct Case { Part part; Part parent; Rect rect; };
    const Case cases[] = {
        // Directory: inner padding 3, 0. Column 0: the 20-character field (150) with outer
        // 10 each side; row 0: its height 22 with inner 4 and outer 30 each side = 90.
        // Column 1: the button (60) with outer 5 each side.
        {Part::directory_group, Part::count, {10, 151, 1 + 3 + 170 + 70 + 3 + 1, 20 + 90 + 1}},
        {Part::directory_caption, Part::directory_group, {6, 0, 80, 20}},
        {Part::entry_path, Part::directory_group, {4 + 10, 20 + 30, 150, 30}},
        {Part::button, Part::directory_group, {4 + 170 + 5, 20 + (90 - 24) / 2, 60, 24}},
        // Filter: inner 10, 18. Column 0 as wide as the radios (30), column 1 as the
        // 25-character field (185); rows 20 and 22.
        {Part::filter_group, Part::count, {260, 150, 11 + 30 + 185 + 11, 20 + 18 + 20 + 22 + 19}},
        {Part::radio_yes, Part::filter_group, {11, 38, 30, 20}},
        {Part::radio_no, Part::filter_group, {11, 58, 30, 22}},
        {Part::label_hint, Part::filter_group, {11 + 30 + (185 - 150) / 2, 38 + 1, 150, 18}},
        {Part::entry_x, Part::filter_group, {41, 58, 185, 22}},
        // Replacement: inner 15, 20; labels of 70 and 72 centred in a column of 72.
        {Part::replacement_group, Part::count, {260, 300, 16 + 72 + 150 + 16, 40 + 22 + 22 + 21}},
        {Part::label_seek, Part::replacement_group, {16 + 1, 40 + 2, 70, 18}},
        {Part::label_replace, Part::replacement_group, {16, 62 + 2, 72, 18}},
        {Part::entry_seek, Part::replacement_group, {88, 40, 150, 22}},
        {Part::entry_replace, Part::replacement_group, {88, 62, 150, 22}},
        // Locate: the caption (300) is wider than the grid, which still starts at the left.
        {Part::locate_group, Part::count, {260, 450, 6 + 300 + 6, 35 + 30 + 22 + 16}},
        // Its column as wide as the field (185), wider than the padded label (170).
        {Part::label_k, Part::locate_group, {30 + (185 - 150) / 2, 35 + 6, 150, 18}},
        {Part::entry_xy, Part::locate_group, {30, 65, 185, 22}},
    };
    for (const auto& [part, parent, rect] : cases) {
        EXPECT_EQ(l[part].rect, rect) << static_cast<int>(part);
        EXPECT_EQ(l[part].parent, parent) << static_cast<int>(part);
    }
    EXPECT_EQ(l.in_window(Part::entry_x), (Rect{260 + 41, 150 + 58, 185, 22}));
}

TEST(WindowLayout, PositionsAndPaddingsScaleWithTheDpi) {
    // At 144 dots per inch the metrics are the shell's own at that size; positions and
    // paddings are given at 96 and scaled.
    const WindowLayout l(fixed_metrics(144));
    EXPECT_EQ(l.client(), (Size{1620, 1050}));
    EXPECT_EQ(l[Part::button_del].rect, (Rect{1410, 945, 64, 26}));
    EXPECT_EQ(l[Part::frame].rect.x, 960);
    EXPECT_EQ(l[Part::directory_group].rect.y, 227);  // 151 * 1.5 = 226.5, rounded up
    EXPECT_EQ(l[Part::entry_path].rect, (Rect{2 + 5 + 15, 20 + 45, 150, 22 + 12}));
    EXPECT_EQ(l[Part::label_title].rect.x, (1620 - 300) / 2);
    EXPECT_EQ(pane_room(144), (Size{1620 - 960, 945 - 225}));
}

TEST(WindowLayout, AverageCharacterIsTheMeanOfTheLatinLetters) {
    // Lower case 5, upper case 8: a mean of 6.5, rounded to 7; a CJK face's em is not used.
    EXPECT_EQ(average_char_width([](char c) { return c >= 'a' ? 5.0 : 8.0; }), 7);
    EXPECT_EQ(average_char_width([](char c) { return c >= 'a' ? 5.0 : 7.9; }), 6);
}

TEST(WindowLayout, PaneTakesTheLargestPointSizeThatFits) {
    // Zero width and line height grow with the point size; the room is 440 by 480.
    auto at = [](double point) { return PaneMetrics{point * 0.8, static_cast<int>(point * 1.5), 4, 5, 15}; };
    struct Case { double largest; double expected; };
    const Case cases[] = {
        {8.0, 8.0},    // fits at once: 60 * 6.4 + 19 = 403 by 35 * 12 + 5 = 425
        {12.0, 8.75},  // 8.75: 439 by 35 * 13 + 5 = 460; 9.0: 451 wide, too wide
        {100.0, 8.75},
    };
    for (const auto& [largest, expected] : cases)
        EXPECT_DOUBLE_EQ(fit_pane(at, largest, 0.25, 4.0, 96), expected) << largest;
    // A pane that fits at no size: the smallest size tried.
    auto never = [](double point) { return PaneMetrics{point, 10, 1000, 5, 15}; };
    EXPECT_DOUBLE_EQ(fit_pane(never, 10.0, 0.25, 4.0, 96), 4.0);
    EXPECT_EQ(pane_room(96), (Size{440, 480}));
}

}  // namespace
}  // namespace kestrane::layout
