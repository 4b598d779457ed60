// The actions that need the program's own document libraries, through kestrane.exe:
// keyword locating, the record, and replacement through the built-in engine when no
// word processor is registered (checked by locating the replacement afterwards).
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>

#include "program.h"
#include "small_docx.h"
#include "standin_fixture.h"
#include "support/temp_dir.h"

namespace kestrane::test {
namespace {

namespace fs = std::filesystem;
using layout::Part;

// The text as the active code page's bytes, line feeds as CR LF.
std::string ansi_lines(const std::wstring& text) {
    std::wstring lines;
    for (wchar_t c : text) {
        if (c == L'\n') lines += L'\r';
        lines += c;
    }
    std::string bytes(lines.size() * 4, '\0');
    bytes.resize(static_cast<std::size_t>(WideCharToMultiByte(CP_ACP, 0, lines.data(), static_cast<int>(lines.size()),
                                                              bytes.data(), static_cast<int>(bytes.size()), nullptr,
                                                              nullptr)));
    return bytes;
}

using WindowBuiltIn = StandinTest;

TEST_F(WindowBuiltIn, LocateReportsTheParagraphsOfEachDocument) {
    write_small_docx(tmp.path() / "docs" / L"报告.docx", {"第一段", "含有关键字甲", "乙 和 甲"});
    write_small_docx(tmp.path() / "docs" / "b.docx", {"无"});
    Program program(tmp.path());
    EXPECT_EQ(program.run_to_notice(Part::button_xk).text, L"请您先选择您要搜索定位的文件目录路径^_^");
    program.choose_every_document(utf8_to_wide(folder()));
    program.set_text(Part::entry_xy, L"甲.乙");
    EXPECT_EQ(program.run_to_notice(Part::button_xk).text, L"批量Word文档内关键字搜索定位已完成^_^");
    EXPECT_EQ(program.pane(), utf8_to_wide(display("报告.docx") + "中第[2, 3, 3]段落存在关键字【甲.乙】\n"));
}

TEST_F(WindowBuiltIn, WithNoWordProcessorTheEngineReplacesDocx) {
    unregister_standin();
    write_small_docx(tmp.path() / "docs" / "a.docx", {"甲方签字", "其他"});
    Program program(tmp.path());
    program.choose_every_document(utf8_to_wide(folder()));
    program.set_replacement(L"甲方", L"乙方");
    EXPECT_EQ(program.run_to_notice(Part::button_y).text, L"文档已经替换完成^_^");
    EXPECT_EQ(program.pane(), utf8_to_wide("下列是已替换完成文档情况：\n\n" + folder() + "/a.docx\n"));
    EXPECT_TRUE(log().processes.empty()) << "no word processor was started";
    program.set_text(Part::entry_xy, L"乙方");
    EXPECT_EQ(program.run_to_notice(Part::button_xk).text, L"批量Word文档内关键字搜索定位已完成^_^");
    EXPECT_EQ(program.pane(), utf8_to_wide(display("a.docx") + "中第[1]段落存在关键字【乙方】\n"));
}

TEST_F(WindowBuiltIn, SaveAppendsThePaneInTheCodePageWithCrLf) {
    document("报告.docx");
    Program program(tmp.path());
    program.choose_every_document(utf8_to_wide(folder()));
    program.run_quietly(Part::button_x);
    const std::wstring pane = program.pane();
    ASSERT_NE(pane.find(L"报告.docx"), std::wstring::npos);
    EXPECT_EQ(program.run_to_notice(Part::button_text).text, L"内容已经写入本程序所在目录下，文件名为【record.txt】^_^");
    const fs::path record = tmp.path() / "record.txt";
    EXPECT_EQ(GetACP(), 936u) << "the tests run under the Chinese locale";
    EXPECT_EQ(read_file(record), ansi_lines(pane + L"\n"));
    // The same pane again: nothing appended.
    EXPECT_EQ(program.run_to_notice(Part::button_text).text, L"内容已经保存，无需重复保存^_^");
    EXPECT_EQ(read_file(record), ansi_lines(pane + L"\n"));
    // Cleared: the empty pane's one line feed is appended.
    program.press(Part::button_del);
    EXPECT_EQ(program.run_to_notice(Part::button_text).text, L"内容已经写入本程序所在目录下，文件名为【record.txt】^_^");
    EXPECT_EQ(read_file(record), ansi_lines(pane + L"\n\n"));
}

}  // namespace
}  // namespace kestrane::test
