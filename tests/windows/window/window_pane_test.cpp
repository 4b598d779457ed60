// The pane after large batches, through kestrane.exe: every line once and in its place
// (rows broken for the width change no text), `tag1` over exactly what was underlined,
// the whole text selected and copied with CR LF line ends, and nothing left after clearing.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "app/win32/win32_pane.h"
#include "program.h"
#include "standin_fixture.h"

namespace kestrane::test {
namespace {

using layout::Part;

std::size_t underlined(const Program& program) {
    return static_cast<std::size_t>(SendMessageW(program.control(Part::frame), win32::Pane::kUnderlinedMessage, 0, 0));
}

std::wstring clipboard_text() {
    std::wstring text;
    if (!OpenClipboard(nullptr)) return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        text = static_cast<const wchar_t*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

class WindowPane : public StandinTest {};

TEST_F(WindowPane, AFullListingKeepsEveryLineItsUnderlineAndCopiesWhole) {
    constexpr int kDocuments = 2500;
    std::multiset<std::wstring> expected = {L"word文件一共有" + std::to_wstring(kDocuments + 1) +
                                                L"个,请点击【内容替换】按钮开始替换^_^",
                                            L""};
    for (int i = 0; i < kDocuments; ++i) {
        const std::string name = "文档-" + std::to_string(10000 + i) + ".docx";
        document(name);
        expected.insert(utf8_to_wide(display(name)));
    }
    // Wider than the pane: broken into rows on screen, one line in the text.
    std::string wide_name;
    for (int i = 0; i < 60; ++i) wide_name += "长";
    wide_name += ".docx";
    document(wide_name);
    expected.insert(utf8_to_wide(display(wide_name)));

    Program program(tmp.path());
    program.choose_every_document(utf8_to_wide(folder()));
    program.run_quietly(Part::button_x);

    const std::wstring pane = program.pane();
    std::multiset<std::wstring> lines;
    std::wistringstream in(pane);
    for (std::wstring line; std::getline(in, line);) lines.insert(line);
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(pane.rfind(L"word文件一共有", 0), 0u);
    EXPECT_EQ(pane.back(), L'\n');
    // The listing underlines the whole pane after each line.
    EXPECT_EQ(underlined(program), pane.size());

    SendMessageW(program.control(Part::frame), EM_SETSEL, 0, -1);
    SendMessageW(program.control(Part::frame), WM_COPY, 0, 0);
    std::wstring crlf;
    for (wchar_t c : pane) {
        if (c == L'\n') crlf += L'\r';
        crlf += c;
    }
    EXPECT_EQ(clipboard_text(), crlf);

    program.press(Part::button_del);
    EXPECT_EQ(program.pane(), L"");
    EXPECT_EQ(underlined(program), 0u);
}

}  // namespace
}  // namespace kestrane::test
