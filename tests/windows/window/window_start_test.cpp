// kestrane.exe as it stands after start-up: caption, client size, texts, start values,
// tab order, and every control at the place the window's layout gives it.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <vector>

#include "app/layout/window_layout.h"
#include "app/win32/win32_controls.h"
#include "program.h"
#include "support/temp_dir.h"

namespace kestrane::test {
namespace {

using layout::Part;

// The controls in the order they are created.
const Part kControls[] = {
    Part::label_title, Part::frame,       Part::directory_group, Part::entry_path,   Part::button,
    Part::get_combox,  Part::filter_group, Part::radio_yes,      Part::radio_no,     Part::label_hint,
    Part::entry_x,     Part::button_x,    Part::replacement_group, Part::label_seek, Part::label_replace,
    Part::entry_seek,  Part::entry_replace, Part::locate_group,  Part::label_k,      Part::entry_xy,
    Part::button_xk,   Part::button_y,    Part::button_text,     Part::button_del,
};

class WindowStart : public ::testing::Test {
protected:
    TempDir tmp;
    Program program{tmp.path()};
};

TEST_F(WindowStart, CaptionAndFixedClientArea) {
    wchar_t caption[64] = {};
    GetWindowTextW(program.window(), caption, 64);
    EXPECT_STREQ(caption, L"Kestrane V1.0  -Tovin制作");
    const int dpi = static_cast<int>(GetDpiForWindow(program.window()));
    RECT client;
    GetClientRect(program.window(), &client);
    EXPECT_EQ(client.right, MulDiv(1080, dpi, 96));
    EXPECT_EQ(client.bottom, MulDiv(700, dpi, 96));
    const LONG style = GetWindowLongW(program.window(), GWL_STYLE);
    EXPECT_FALSE(style & WS_THICKFRAME) << "not resizable";
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    // Mapped within a second of its start (generous under a loaded machine: 3 s).
    EXPECT_LT(program.mapped_after().count(), 3000);
    std::printf("window shown %lld ms after start\n", static_cast<long long>(program.mapped_after().count()));
}

TEST_F(WindowStart, EveryControlShowsItsText) {
    for (Part part : kControls) {
        if (part == Part::frame || part == Part::get_combox) continue;
        EXPECT_EQ(program.text(part), win32::text_of(part)) << static_cast<int>(part);
    }
    HWND list = program.control(Part::get_combox);
    ASSERT_EQ(SendMessageW(list, CB_GETCOUNT, 0, 0), 5);
    for (int i = 0; i < 5; ++i) {
        wchar_t entry[32] = {};
        SendMessageW(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(entry));
        EXPECT_STREQ(entry, win32::kModes[static_cast<std::size_t>(i)]);
    }
}

TEST_F(WindowStart, StartValues) {
    EXPECT_FALSE(program.checked(Part::radio_yes));
    EXPECT_FALSE(program.checked(Part::radio_no));
    EXPECT_EQ(program.text(Part::entry_x), L"");
    EXPECT_FALSE(program.read_only(Part::entry_x));
    EXPECT_EQ(program.mode(), L"替换正文");
    EXPECT_EQ(program.pane(), L"");
    // The pane and the directory field take no typing.
    program.type(Part::frame, L'x');
    program.type(Part::entry_path, L'x');
    EXPECT_EQ(program.pane(), L"");
    EXPECT_EQ(program.text(Part::entry_path), L"");
    // The combo box is a drop-down list: nothing can be typed into it.
    EXPECT_EQ(GetWindowLongW(program.control(Part::get_combox), GWL_STYLE) & 3, CBS_DROPDOWNLIST);
}

TEST_F(WindowStart, TabOrderIsCreationOrder) {
    std::vector<HWND> stops;
    for (Part part : kControls)
        if (GetWindowLongW(program.control(part), GWL_STYLE) & WS_TABSTOP) stops.push_back(program.control(part));
    ASSERT_GE(stops.size(), 12u);
    // Creation order is the sibling order, which the dialog manager tabs through.
    HWND child = GetWindow(program.window(), GW_CHILD);
    for (Part part : kControls) {
        ASSERT_EQ(child, program.control(part)) << static_cast<int>(part);
        child = GetWindow(child, GW_HWNDNEXT);
    }
    for (std::size_t i = 0; i + 1 < stops.size(); ++i)
        EXPECT_EQ(GetNextDlgTabItem(program.window(), stops[i], FALSE), stops[i + 1]) << i;
}

TEST_F(WindowStart, ControlsStandWhereTheLayoutPlacesThem) {
    // The same fonts and measures in this process, at the window's DPI.
    win32::Fonts fonts(static_cast<int>(GetDpiForWindow(program.window())));
    const layout::WindowLayout expected(win32::measure(fonts));
    for (Part part : kControls) {
        RECT r;
        GetWindowRect(program.control(part), &r);
        MapWindowPoints(nullptr, program.window(), reinterpret_cast<POINT*>(&r), 2);
        const layout::Rect want = expected.in_window(part);
        EXPECT_EQ((layout::Rect{r.left, r.top, r.right - r.left, r.bottom - r.top}), want) << static_cast<int>(part);
    }
}

TEST_F(WindowStart, ScreenshotInChinese) {
    const std::filesystem::path shot = std::filesystem::path(L"window-zh_CN.bmp");
    std::filesystem::path out = std::filesystem::current_path() / shot;
    program.screenshot(out);
    EXPECT_GT(std::filesystem::file_size(out), 1000u);
}

}  // namespace
}  // namespace kestrane::test
