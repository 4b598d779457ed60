// Failures of Word that must neither stop nor hang the batch: a document that does not
// open, a busy server, a server that dies, a call that never returns, no Word at all.
#include <gtest/gtest.h>

#include "expected_calls.h"
#include "standin/standin_names.h"
#include "standin_fixture.h"

namespace kestrane::test {
namespace {

using Failures = StandinTest;

std::string done_with_failures(int failed) {
    return "文档已经替换完成^_^\n其中" + std::to_string(failed) + "个文档未能替换，详见结果列表";
}

// Word's own description of the failure (filled in late, as Word does) and its code are
// the reason; the batch goes on with the next document in the same instance.
TEST_F(Failures, ADocumentThatDoesNotOpenIsNamedWithWordsReason) {
    for (const char* name : {"a.docx", "b坏.docx", "c.docx"}) document(name);
    set_switch(standin::kFailOpenVariable, L"b坏");
    PlainWindow w = window("x", "y", "替换页眉");
    replace(w);

    EXPECT_EQ(w.pane, "下列是已替换完成文档情况：\n\n" + folder() + "/a.docx\n" + folder() +
                          "/b坏.docx（未替换：Word 的 Documents.Open 失败：无法打开该文档（替身服务器的失败）"
                          "（错误代码 0x800A1436））\n" +
                          folder() + "/c.docx\n");
    EXPECT_EQ(w.notices, std::vector<std::string>{done_with_failures(1)});
    StandinLog calls = log();
    ASSERT_EQ(calls.processes.size(), 1u);
    EXPECT_EQ(calls.calls[calls.processes[0]],
              instance_calls({document_calls(display("a.docx"), {{"x", "y"}}, {"header"}),
                              {"Application Documents get", "Documents Open method VT_BSTR:" + display("b坏.docx")},
                              document_calls(display("c.docx"), {{"x", "y"}}, {"header"})}));
}

// Calls rejected while the server is busy are made again until it takes them; nothing
// else changes.
TEST_F(Failures, CallsRejectedAsBusyAreRetried) {
    document("a.docx");
    set_switch(standin::kBusyVariable, L"Execute:3");
    PlainWindow w = window("x", "y", "替换正文");
    replace(w);

    EXPECT_EQ(w.pane, "下列是已替换完成文档情况：\n\n" + folder() + "/a.docx\n");
    StandinLog calls = log();
    ASSERT_EQ(calls.processes.size(), 1u);
    std::vector<std::string> busy, answered;
    for (const auto& line : calls.calls[calls.processes[0]])
        (line.size() > 5 && line.compare(line.size() - 5, 5, " busy") == 0 ? busy : answered).push_back(line);
    EXPECT_EQ(busy.size(), 3u);
    EXPECT_EQ(answered, instance_calls({document_calls(display("a.docx"), {{"x", "y"}}, {"body"})}));
}

// A server that stays busy past the limit: the document is named, the batch goes on.
TEST_F(Failures, AServerBusyBeyondTheLimitNamesTheDocument) {
    document("a.docx");
    set_switch(standin::kBusyVariable, L"Execute:1000");
    PlainWindow w = window("x", "y", "替换正文");
    auto options = quick();
    options.busy_limit = std::chrono::milliseconds(500);
    replace(w, options);
    EXPECT_EQ(w.pane, "下列是已替换完成文档情况：\n\n" + folder() +
                          "/a.docx（未替换：Word 一直忙碌，1 秒内没有接受调用 Find.Execute（错误代码 0x8001010A））\n");
    // The document is closed without its changes, and the instance is asked to quit.
    StandinLog calls = log();
    ASSERT_EQ(calls.processes.size(), 1u);
    const auto& made = calls.calls[calls.processes[0]];
    ASSERT_GE(made.size(), 2u);
    EXPECT_EQ(made[made.size() - 2], "Document Close method VT_I4:0");
    EXPECT_EQ(made.back(), "Application Quit method");
}

// The document whose call killed the server is named; the next one gets a new instance,
// set up again, that is asked to quit at the end.
TEST_F(Failures, AServerThatDiesIsCreatedAgainForTheNextDocument) {
    for (const char* name : {"a.docx", "b.docx", "c.docx"}) document(name);
    set_switch(standin::kDieVariable, L"Execute:2");
    PlainWindow w = window("x", "y", "替换页眉");
    replace(w);

    const std::string lost = "（未替换：Word 已意外退出（错误代码 ";
    EXPECT_EQ(w.pane.find(folder() + "/a.docx\n"), w.pane.find("\n\n") + 2);
    EXPECT_NE(w.pane.find(folder() + "/b.docx" + lost), std::string::npos) << w.pane;
    EXPECT_NE(w.pane.find(folder() + "/c.docx\n"), std::string::npos) << w.pane;
    EXPECT_EQ(w.notices, std::vector<std::string>{done_with_failures(1)});

    StandinLog calls = log();
    ASSERT_EQ(calls.processes.size(), 2u);
    const std::string& last = calls.calls[calls.processes[0]].back();
    EXPECT_EQ(last.rfind("ActiveDocument.Sections(1).Headers(1).Range.Find Execute method", 0), 0u) << last;
    EXPECT_EQ(last.substr(last.size() - 5), " dies");
    EXPECT_EQ(calls.calls[calls.processes[1]],
              instance_calls({document_calls(display("c.docx"), {{"x", "y"}}, {"header"})}));
}

// When the instance cannot be created again, every remaining document is named with the
// one reason, without a further try for each.
TEST_F(Failures, AServerThatCannotBeCreatedAgainNamesEveryRemainingDocument) {
    for (const char* name : {"a.docx", "b.docx", "c.docx", "d.docx"}) document(name);
    set_switch(standin::kDieVariable, L"Open:2");
    set_switch(standin::kUnregisterOnDeathVariable, L"1");
    PlainWindow w = window("x", "y", "替换页脚");
    replace(w);

    const std::string again = "（未替换：Word 意外退出后无法重新启动：无法启动 Word：本机没有注册 Word.Application，"
                              "请确认已安装 Microsoft Word（错误代码 0x800401F3））\n";
    EXPECT_NE(w.pane.find(folder() + "/a.docx\n"), std::string::npos) << w.pane;
    EXPECT_NE(w.pane.find(folder() + "/b.docx（未替换：Word 已意外退出"), std::string::npos) << w.pane;
    EXPECT_NE(w.pane.find(folder() + "/c.docx" + again + folder() + "/d.docx" + again), std::string::npos) << w.pane;
    EXPECT_EQ(w.notices, std::vector<std::string>{done_with_failures(3)});
    EXPECT_EQ(log().processes.size(), 1u);
}

// A call that never returns (a dialog in a hidden Word) is ended by the watchdog, which
// ends the instance's process; the document is named and the batch goes on.
TEST_F(Failures, ACallThatNeverReturnsIsEndedAndTheBatchGoesOn) {
    for (const char* name : {"a.docx", "b.docx", "c.docx"}) document(name);
    set_switch(standin::kHangVariable, L"Open:2");
    PlainWindow w = window("x", "y", "替换正文");
    auto options = quick();
    options.call_deadline = std::chrono::seconds(4);
    replace(w, options);

    EXPECT_EQ(w.pane, "下列是已替换完成文档情况：\n\n" + folder() + "/a.docx\n" + folder() +
                          "/b.docx（未替换：Word 超过 4 秒没有响应（可能在等待对话框或密码），已结束该 Word 进程）\n" +
                          folder() + "/c.docx\n");
    StandinLog calls = log();
    ASSERT_EQ(calls.processes.size(), 2u);
    EXPECT_EQ(calls.calls[calls.processes[0]].back(), "Documents Open method VT_BSTR:" + display("b.docx") + " hangs");
    EXPECT_EQ(calls.calls[calls.processes[1]],
              instance_calls({document_calls(display("c.docx"), {{"x", "y"}}, {"body"})}));
}

// A server that starts but cannot make the Application: every document is named with
// the reason, and the process it started does not run on hidden.
TEST_F(Failures, AServerThatCannotCreateTheApplicationIsEnded) {
    document("a.docx");
    document("b.docx");
    set_switch(standin::kFailCreateVariable, L"1");
    PlainWindow w = window("x", "y", "替换正文");
    replace(w);

    EXPECT_EQ(w.notices, std::vector<std::string>{done_with_failures(2)});
    const std::string reason = "（未替换：启动 Word（Word.Application）失败";
    const std::string code = "（错误代码 0x8007000E））\n";  // the end of each of those lines
    for (const char* name : {"/a.docx", "/b.docx"}) {
        const std::size_t line = w.pane.find(folder() + name + reason);
        ASSERT_NE(line, std::string::npos) << w.pane;
        const std::size_t end = w.pane.find('\n', line) + 1;
        ASSERT_GE(end, line + code.size()) << w.pane;
        EXPECT_EQ(w.pane.substr(end - code.size(), code.size()), code) << w.pane;
    }
    StandinLog calls = log();
    ASSERT_EQ(calls.processes.size(), 1u);
    EXPECT_EQ(calls.all[calls.processes[0]], (std::vector<std::string>{"started embedded", "Application refused"}));
    EXPECT_TRUE(standin_processes_left().empty());
}

// No word processor registered: every document is named with the reason at once.
TEST_F(Failures, NoServerRegisteredNamesEveryDocument) {
    document("a.docx");
    document("b.docx");
    unregister_standin();
    PlainWindow w = window("x", "y", "替换正文");
    replace(w);
    const std::string reason = "（未替换：无法启动 Word：本机没有注册 Word.Application，请确认已安装 Microsoft Word"
                               "（错误代码 0x800401F3））\n";
    EXPECT_EQ(w.pane, "下列是已替换完成文档情况：\n\n" + folder() + "/a.docx" + reason + folder() + "/b.docx" + reason);
    EXPECT_EQ(w.notices, std::vector<std::string>{done_with_failures(2)});
}

}  // namespace
}  // namespace kestrane::test
