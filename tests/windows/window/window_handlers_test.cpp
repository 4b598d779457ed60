// The window's own handlers through kestrane.exe: the filter radios, the folder chooser,
// the clear action.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "program.h"
#include "support/temp_dir.h"

namespace kestrane::test {
namespace {

using layout::Part;
using namespace std::chrono_literals;

class WindowHandlers : public ::testing::Test {
protected:
    void press(Part part) { program.press(part); }
    TempDir tmp;
    Program program{tmp.path()};
};

TEST_F(WindowHandlers, NoEmptiesAndLocksTheKeywordFieldYesUnlocksIt) {
    program.set_text(Part::entry_x, L"报告");
    press(Part::radio_no);
    EXPECT_TRUE(program.checked(Part::radio_no));
    EXPECT_FALSE(program.checked(Part::radio_yes));
    EXPECT_EQ(program.text(Part::entry_x), L"");
    EXPECT_TRUE(program.read_only(Part::entry_x));
    program.type(Part::entry_x, L'x');
    EXPECT_EQ(program.text(Part::entry_x), L"");
    // Clicked again while selected: still emptied and locked.
    press(Part::radio_no);
    EXPECT_TRUE(program.read_only(Part::entry_x));

    press(Part::radio_yes);
    EXPECT_TRUE(program.checked(Part::radio_yes));
    EXPECT_FALSE(program.read_only(Part::entry_x));
    EXPECT_EQ(program.text(Part::entry_x), L"");
    program.type(Part::entry_x, L'x');
    EXPECT_EQ(program.text(Part::entry_x), L"x");
    // "是" again keeps the text.
    press(Part::radio_yes);
    EXPECT_EQ(program.text(Part::entry_x), L"x");
}

TEST_F(WindowHandlers, CancellingTheChooserEmptiesTheDirectoryField) {
    program.set_text(Part::entry_path, L"C:/earlier");
    program.click(Part::button);
    HWND chooser = program.dialog();
    ASSERT_NE(chooser, nullptr) << "no folder chooser";
    // While it is open the field keeps its text.
    EXPECT_EQ(program.text(Part::entry_path), L"C:/earlier");
    PostMessageW(chooser, WM_COMMAND, IDCANCEL, 0);
    wait_closed(chooser);
    EXPECT_EQ(program.text(Part::entry_path), L"");
}

TEST_F(WindowHandlers, TheChosenFolderComesWithForwardSlashes) {
    const std::filesystem::path folder = tmp.path() / L"文档 目录";
    std::filesystem::create_directories(folder);
    program.click(Part::button);
    HWND chooser = program.dialog();
    ASSERT_NE(chooser, nullptr) << "no folder chooser";
    // The chooser's name field takes the folder, as a user would type it.
    HWND name = nullptr;
    EnumChildWindows(chooser, [](HWND child, LPARAM found) -> BOOL {
        wchar_t type[16] = {};
        GetClassNameW(child, type, 16);
        if (_wcsicmp(type, L"Edit") != 0 || !IsWindowVisible(child)) return TRUE;
        *reinterpret_cast<HWND*>(found) = child;
        return FALSE;
    }, reinterpret_cast<LPARAM>(&name));
    ASSERT_NE(name, nullptr) << "no name field in the chooser";
    SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(folder.c_str()));
    PostMessageW(chooser, WM_COMMAND, IDOK, 0);
    wait_closed(chooser);
    std::wstring expected = folder.native();
    std::replace(expected.begin(), expected.end(), L'\\', L'/');
    EXPECT_EQ(program.text(Part::entry_path), expected);
}

TEST_F(WindowHandlers, ClearingAnEmptyPaneLeavesItEmptyAndShowsNothing) {
    program.click(Part::button_del);
    EXPECT_EQ(program.notice(1s), nullptr);
    EXPECT_EQ(program.pane(), L"");
    program.type(Part::frame, L'x');
    EXPECT_EQ(program.pane(), L"") << "read-only again";
}

}  // namespace
}  // namespace kestrane::test
