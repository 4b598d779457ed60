// Display paths on Windows where the system's own state counts: a drive-relative text is
// taken against that drive's current directory.
#include <gtest/gtest.h>
#include <windows.h>

#include "discovery/walk.h"

namespace kestrane {
namespace {

namespace fs = std::filesystem;

TEST(WindowsDisplayPath, ADriveRelativeTextUsesThatDrivesCurrentDirectory) {
    // The system keeps the current directory of each drive but the current one in the
    // variable "=X:".
    wchar_t previous[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, previous);
    ASSERT_TRUE(SetCurrentDirectoryW(L"C:\\"));
    ASSERT_TRUE(SetEnvironmentVariableW(L"=Z:", L"Z:\\kept\\here"));
    EXPECT_EQ(display_path(fs::path(L"Z:sub/a.docx"), fs::path(L"C:\\work")).native(), L"Z:\\kept\\here\\sub\\a.docx");
    EXPECT_EQ(display_path(fs::path(L"c:sub/a.docx"), fs::path(L"C:\\work")).native(), L"C:\\work\\sub\\a.docx");
    SetEnvironmentVariableW(L"=Z:", nullptr);
    EXPECT_EQ(display_path(fs::path(L"Z:sub/a.docx"), fs::path(L"C:\\work")).native(), L"Z:\\sub\\a.docx");
    SetCurrentDirectoryW(previous);
}

TEST(WindowsDisplayPath, AnExtendedLengthTextKeepsItsPrefix) {
    EXPECT_EQ(display_path(fs::path(L"\\\\?\\C:\\a\\..\\b/x.doc"), fs::path(L"C:\\work")).native(),
              L"\\\\?\\C:\\b\\x.doc");
}

}  // namespace
}  // namespace kestrane
