// Every action through kestrane.exe, end to end: its refusals as notices, the scan's
// listing, replacement through the stand-in word processor registered as Word, then only
// as WPS Writer, then not at all, and closing the window in the middle of a batch.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>
#include <sstream>
#include <thread>

#include "expected_calls.h"
#include "program.h"
#include "standin/standin_names.h"
#include "standin_fixture.h"

namespace kestrane::test {
namespace {

namespace fs = std::filesystem;
using layout::Part;
using namespace std::chrono_literals;

std::multiset<std::wstring> lines_of(const std::wstring& text) {
    std::multiset<std::wstring> lines;
    std::wistringstream in(text);
    for (std::wstring line; std::getline(in, line);) lines.insert(line);
    return lines;
}

class WindowActions : public StandinTest {
protected:
    void TearDown() override {
        RegDeleteTreeW(HKEY_CLASSES_ROOT, L"KWPS.Application");
        StandinTest::TearDown();
    }

    // The stand-in registered only as WPS Writer's newer ProgID.
    static void register_only_as_wps() {
        unregister_standin();
        const std::wstring clsid_key = std::wstring(L"CLSID\\") + standin::kClsidText;
        const std::wstring server = L"\"" + (program_folder() / L"kestrane-standin.exe").native() + L"\"";
        for (auto [key, value] : {std::pair{std::wstring(L"KWPS.Application\\CLSID"), std::wstring(standin::kClsidText)},
                                  std::pair{clsid_key + L"\\ProgID", std::wstring(L"KWPS.Application")},
                                  std::pair{clsid_key + L"\\LocalServer32", server}})
            ASSERT_EQ(RegSetKeyValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr, REG_SZ, value.c_str(),
                                      static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))),
                      ERROR_SUCCESS);
    }

    void expect_notice(const Notice& notice, const std::wstring& text) {
        EXPECT_EQ(notice.caption, L"温馨提示");
        EXPECT_EQ(notice.text, text);
        EXPECT_EQ(notice.buttons, 1);
        EXPECT_TRUE(notice.icon);
    }

    // Two documents, replaced in header and footer with two pairs; the calls the stand-in
    // got, checked exactly.
    void replace_and_check_calls() {
        document("报告.docx");
        document("sub/b.doc");
        Program program(tmp.path());
        program.choose_every_document(utf8_to_wide(folder()));
        program.set_replacement(L"甲. b", L"丙丙.d");
        program.select_mode(3);
        expect_notice(program.run_to_notice(Part::button_y), L"文档已经替换完成^_^");
        // The pane first: should the word processor not start, it names the reason.
        EXPECT_EQ(program.pane(), utf8_to_wide("下列是已替换完成文档情况：\n\n" + folder() + "/报告.docx\n" + folder() +
                                       "\\sub/b.doc\n"));

        StandinLog calls = log();
        ASSERT_EQ(calls.processes.size(), 1u);
        const std::vector<Pair> pairs = {{"甲", "丙丙"}, {" b", "d"}};
        EXPECT_EQ(calls.calls[calls.processes[0]],
                  instance_calls({document_calls(display("报告.docx"), pairs, {"header", "footer"}),
                                  document_calls(display("sub\\b.doc"), pairs, {"header", "footer"})}));
    }
};

TEST_F(WindowActions, ScanRefusalsAreNotices) {
    Program program(tmp.path());
    expect_notice(program.run_to_notice(Part::button_x), L"请您先选择您要替换文件的目录路径^_^");
    program.set_text(Part::entry_path, utf8_to_wide(folder()));
    expect_notice(program.run_to_notice(Part::button_x), L"请确实是否进行筛选，若要筛选请输入筛选文件的关键字^_^");
    EXPECT_EQ(program.pane(), L"");
}

TEST_F(WindowActions, ScanListsEveryDocumentBelowTheFolder) {
    document("报告.docx");
    document("sub/b.doc");
    document("c.txt");
    document("sub/deeper/年终报告.docx");
    document("sub/deeper/报告.DOCX");  // another letter case: no document
    Program program(tmp.path());
    program.choose_every_document(utf8_to_wide(folder()));
    program.run_quietly(Part::button_x);
    EXPECT_EQ(program.notice(500ms), nullptr);
    const std::wstring pane = program.pane();
    EXPECT_EQ(pane.rfind(L"word文件一共有3个,请点击【内容替换】按钮开始替换^_^\n\n", 0), 0u) << pane;
    EXPECT_EQ(lines_of(pane), (std::multiset<std::wstring>{
                                  L"word文件一共有3个,请点击【内容替换】按钮开始替换^_^", L"",
                                  utf8_to_wide(display("报告.docx")), utf8_to_wide(display("sub\\b.doc")),
                                  utf8_to_wide(display("sub\\deeper\\年终报告.docx"))}));

    // Filtered by a keyword in the file name.
    program.press(Part::radio_yes);
    program.set_text(Part::entry_x, L"报告");
    program.run_quietly(Part::button_x);
    EXPECT_EQ(lines_of(program.pane()), (std::multiset<std::wstring>{
                                            L"word文件一共有2个,请点击【内容替换】按钮开始替换^_^", L"",
                                            utf8_to_wide(display("报告.docx")), utf8_to_wide(display("sub\\deeper\\年终报告.docx"))}));
    // Cleared.
    program.press(Part::button_del);
    EXPECT_EQ(program.pane(), L"");
}

TEST_F(WindowActions, ReplaceRefusalsAreNotices) {
    Program program(tmp.path());
    expect_notice(program.run_to_notice(Part::button_y), L"请您先在【查找内容】和【替换为】\n输入自己要查找和替换的关键字^_^");
    program.set_replacement(L"a.b", L"c");
    expect_notice(program.run_to_notice(Part::button_y), L"【替换为】的分段数少于【查找内容】的分段数，请补齐后再替换^_^");
    EXPECT_TRUE(log().processes.empty()) << "no word processor started for a refusal";
}

TEST_F(WindowActions, ReplacementThroughWordWhenItIsRegistered) { replace_and_check_calls(); }

TEST_F(WindowActions, ReplacementThroughWpsWhenOnlyItIsRegistered) {
    register_only_as_wps();
    replace_and_check_calls();
}

TEST_F(WindowActions, WithNoWordProcessorEveryDocumentIsNamedWithTheReason) {
    unregister_standin();
    document("a.docx");
    Program program(tmp.path());
    program.choose_every_document(utf8_to_wide(folder()));
    program.set_replacement(L"甲", L"乙");
    const Notice done = program.run_to_notice(Part::button_y);
    EXPECT_EQ(done.text, L"文档已经替换完成^_^\n其中1个文档未能替换，详见结果列表");
    const std::wstring pane = program.pane();
    EXPECT_NE(pane.find(utf8_to_wide(folder() + "/a.docx（未替换：")), std::wstring::npos) << pane;
    EXPECT_TRUE(log().processes.empty());
}

TEST_F(WindowActions, WhileABatchRunsTheButtonsAreDisabled) {
    document("a.docx");
    // The stand-in rejects the first opens as busy: the batch takes a few seconds.
    set_switch(standin::kBusyVariable, L"Open:20");
    Program program(tmp.path());
    program.choose_every_document(utf8_to_wide(folder()));
    program.set_replacement(L"甲", L"乙");
    program.click(Part::button_y);
    // The click is posted: the batch has begun once the button it started from is disabled.
    wait_for(60s, [&] { return !program.enabled(Part::button_y); });
    for (Part button : {Part::button_x, Part::button_y, Part::button_xk, Part::button_text, Part::button_del})
        EXPECT_FALSE(program.enabled(button)) << static_cast<int>(button);
    EXPECT_TRUE(program.enabled(Part::entry_seek));
    HWND box = program.notice();
    ASSERT_NE(box, nullptr);
    dismiss(box);
    program.wait_idle();
    EXPECT_TRUE(program.enabled(Part::button_y));
}

TEST_F(WindowActions, ClosingMidBatchFinishesTheDocumentInHand) {
    constexpr int kDocuments = 300;
    for (int i = 0; i < kDocuments; ++i) document("d" + std::to_string(1000 + i) + ".docx");
    Program program(tmp.path());
    program.choose_every_document(utf8_to_wide(folder()));
    program.set_replacement(L"甲", L"乙");
    program.click(Part::button_y);
    // Closed once the first document is done.
    for (int i = 0; i < 3000 && program.pane().find(L".docx") == std::wstring::npos; ++i)
        std::this_thread::sleep_for(10ms);
    ASSERT_TRUE(program.close(60s)) << "the program did not end";
    StandinLog calls = log();
    ASSERT_EQ(calls.processes.size(), 1u);
    int opened = 0, closed = 0;
    for (const std::string& call : calls.calls[calls.processes[0]]) {
        if (call.rfind("Documents Open method", 0) == 0) ++opened;
        if (call == "Document Close method") ++closed;
    }
    EXPECT_GE(opened, 1);
    EXPECT_LT(opened, kDocuments) << "the batch went on after the close";
    EXPECT_EQ(opened, closed) << "every document opened was closed again";
}

}  // namespace
}  // namespace kestrane::test
