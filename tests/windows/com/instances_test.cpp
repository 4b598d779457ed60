// Which instances are asked to quit and which are only let go: an instance started for
// the batch quits at its end, a Word the user opened is never asked to, and no instance
// the batch started outlives it, not even when the program itself is ended.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "automation/com/com_factory.h"
#include "standin/standin_names.h"
#include "standin_fixture.h"

namespace kestrane::test {
namespace {

using Instances = StandinTest;
using namespace std::chrono_literals;

bool quit_asked(const std::vector<std::string>& calls) {
    return std::find(calls.begin(), calls.end(), "Application Quit method") != calls.end();
}

// A Word the user has open does not take the batch's calls (Word starts a new process for
// each client); that new process is the batch's own and quits, the user's is untouched.
TEST_F(Instances, TheUsersOwnWordIsLeftAloneAndTheBatchsOwnQuits) {
    document("a.docx");
    DWORD user = start_user_instance(L"/user");
    PlainWindow w = window("x", "y", "替换正文");
    replace(w);

    StandinLog calls = log();
    ASSERT_EQ(calls.processes.size(), 2u);
    EXPECT_EQ(calls.processes[0], user);
    EXPECT_TRUE(calls.calls[user].empty());
    DWORD batch = calls.processes[1];
    EXPECT_TRUE(quit_asked(calls.calls[batch]));
    EXPECT_EQ(standin_processes(), std::set<DWORD>{user});
}

// When creation reaches the Word the user has open, the batch works in it but never asks
// it to quit; it goes on running.
TEST_F(Instances, AUsersWordThatTakesTheBatchIsNeverAskedToQuit) {
    document("a.docx");
    DWORD user = start_user_instance(L"/user-shared");
    PlainWindow w = window("x", "y", "替换正文");
    replace(w);

    EXPECT_EQ(w.pane, "下列是已替换完成文档情况：\n\n" + folder() + "/a.docx\n");
    StandinLog calls = log();
    ASSERT_EQ(calls.processes, std::vector<DWORD>{user});
    EXPECT_FALSE(calls.calls[user].empty());
    EXPECT_FALSE(quit_asked(calls.calls[user]));
    EXPECT_EQ(standin_processes(), std::set<DWORD>{user});
}

TEST_F(Instances, OnlyAnInstanceStartedForTheCallerSaysSo) {
    automation::com::ComFactory factory(quick());
    EXPECT_TRUE(factory.create(automation::kWordProgId)->started_for_caller());
    start_user_instance(L"/user-shared");
    EXPECT_FALSE(factory.create(automation::kWordProgId)->started_for_caller());
}

// A document that would not close may still be open in the instance: it is not asked to
// quit (that could stop on a question), and its process is ended with the batch instead.
TEST_F(Instances, AnInstanceWithADocumentLeftOpenIsEndedNotAskedToQuit) {
    document("a.docx");
    document("b.docx");
    set_switch(standin::kFailCloseVariable, L"b.docx");
    PlainWindow w = window("x", "y", "替换正文");
    replace(w);

    EXPECT_NE(w.pane.find(folder() + "/b.docx（未替换：Word 的 Document.Close 失败：无法保存该文档（错误代码 0x800A1066））"),
              std::string::npos)
        << w.pane;
    StandinLog calls = log();
    ASSERT_EQ(calls.processes.size(), 1u);
    EXPECT_EQ(calls.calls[calls.processes[0]].back(), "Document Close method");
    EXPECT_FALSE(quit_asked(calls.calls[calls.processes[0]]));
    // Tear-down checks that the process has gone all the same.
}

// The program ended while Word hangs in a call: the job the instance lives in ends it.
TEST_F(Instances, EndingTheProgramEndsTheInstanceItStarted) {
    document("a.docx");
    set_switch(standin::kHangVariable, L"Open:1");
    std::wstring command = L"\"" + (program_folder() / L"kestrane-bench.exe").native() + L"\" replace \"" +
                           (tmp.path() / "docs").native() + L"\" --find x --replace y --mode 替换正文";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION bench{};
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &bench));
    for (int i = 0; i < 200 && read_file(log_file).find(" hangs") == std::string::npos; ++i)
        std::this_thread::sleep_for(50ms);
    ASSERT_NE(read_file(log_file).find(" hangs"), std::string::npos);
    EXPECT_EQ(standin_processes().size(), 1u);

    TerminateProcess(bench.hProcess, 9);
    WaitForSingleObject(bench.hProcess, 10000);
    CloseHandle(bench.hProcess);
    CloseHandle(bench.hThread);
    // Tear-down checks that the stand-in has gone with it.
}

}  // namespace
}  // namespace kestrane::test
