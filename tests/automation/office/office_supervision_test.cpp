// The office process in hand: a crash or a hang names the document it happened on, a
// fresh office takes the next one, and none is left running.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "automation/office/office_factory.h"
#include "doc_builder.h"
#include "office_fixtures.h"
#include "started_process.h"
#include "replace/replace_action.h"
#include "support/replace_window.h"
#include "support/temp_dir.h"

namespace kestrane {
namespace {

namespace fs = std::filesystem;
using automation::AutomationError;

struct Supervised {
    test::TempDir tmp;
    std::vector<int> pids;
    std::vector<test::StartedProcess> offices;  // the same, as they started
    office::OfficeOptions options;
    Supervised() { options.started = [this](int pid) { started(pid); }; }
    void started(int pid) {
        pids.push_back(pid);
        offices.push_back(test::started_process(pid));
    }
    fs::path copy(const std::string& as) {
        fs::copy_file(test::office_fixtures() / "marks.doc", tmp.path() / as);
        return tmp.path() / as;
    }
};

void replace_body(automation::Application& app) {
    app.Selection()->Find()->Execute("mark", false, false, false, false, false, true, automation::wdFindContinue,
                                     false, "NEW", automation::wdReplaceAll);
}

std::string failure_of(const std::function<void()>& call) {
    try {
        call();
    } catch (const AutomationError& error) {
        return error.reason();
    }
    return "";
}

// The office dies (as on a document that crashes it) and then hangs (stopped): each
// time the document in hand is named and stays as it was, and the next is done in a
// fresh office.
TEST(OfficeSupervision, CrashAndHangNameTheDocumentAndTheNextGoesOn) {
    if (test::office_fixtures().empty()) GTEST_SKIP() << "the office suite is not installed";
    Supervised s;
    s.options.document_limit = std::chrono::seconds(10);
    const fs::path crashed = s.copy("crashed.doc"), hung = s.copy("hung.doc"), fine = s.copy("fine.doc");
    const std::string before = test::read_file(crashed);
    {
        office::OfficeFactory factory(s.options);
        auto app = factory.create(automation::kWordProgId);

        auto document = app->Documents()->Open(crashed);
        ASSERT_EQ(s.pids.size(), 1u);
        ASSERT_EQ(::kill(s.pids[0], SIGKILL), 0);
        EXPECT_EQ(failure_of([&] { replace_body(*app); }), "办公套件处理该文档时出错");
        document->Close(automation::wdDoNotSaveChanges);

        document = app->Documents()->Open(hung);
        ASSERT_EQ(s.pids.size(), 2u);
        ASSERT_EQ(::kill(s.pids[1], SIGSTOP), 0);
        const auto began = std::chrono::steady_clock::now();
        EXPECT_EQ(failure_of([&] { replace_body(*app); }), "办公套件处理该文档时出错");
        EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(30));
        document->Close(automation::wdDoNotSaveChanges);

        document = app->Documents()->Open(fine);
        ASSERT_EQ(s.pids.size(), 3u);
        replace_body(*app);
        document->Close();
        app->Quit();
    }
    EXPECT_TRUE(test::read_file(crashed) == before);
    EXPECT_TRUE(test::read_file(hung) == before);
    EXPECT_FALSE(test::read_file(fine) == before);
    for (const auto& office : s.offices) EXPECT_TRUE(test::gone(office)) << office.pid;
}

// One value of a process's NUL-separated list in /proc (its arguments, its environment),
// from the entry beginning with key up to the first of the ends.
std::string proc_entry(int pid, const char* list, const std::string& key, const std::string& ends = "") {
    std::ifstream in("/proc/" + std::to_string(pid) + "/" + list, std::ios::binary);
    for (std::string entry; std::getline(in, entry, '\0');)
        if (entry.compare(0, key.size(), key) == 0) return entry.substr(key.size(), entry.find_first_of(ends, key.size()) - key.size());
    return "";
}

// Whether the office is asked to end or dies, neither the socket of its pipe (which its
// runtime makes in the system's temporary folder) nor anything in its own temporary
// folder stays behind.
TEST(OfficeSupervision, AnEndedOfficeLeavesNothingInTheTemporaryFolders) {
    if (test::office_fixtures().empty()) GTEST_SKIP() << "the office suite is not installed";
    for (const bool crash : {false, true}) {
        SCOPED_TRACE(crash ? "crashed" : "asked to end");
        Supervised s;
        fs::path socket, temp;
        s.options.started = [&](int pid) {
            s.started(pid);
            socket = "/tmp/OSL_PIPE_" + std::to_string(::getuid()) + "_" +
                     proc_entry(pid, "cmdline", "--accept=pipe,name=", ";");
            temp = proc_entry(pid, "environ", "TMPDIR=");
        };
        {
            office::OfficeFactory factory(s.options);
            auto app = factory.create(automation::kWordProgId);
            auto document = app->Documents()->Open(s.copy("a.doc"));
            ASSERT_EQ(s.pids.size(), 1u);
            ASSERT_TRUE(fs::is_socket(socket)) << socket;
            ASSERT_FALSE(temp.empty());
            std::ofstream(temp / "in-hand.tmp") << "a file of the office's own";
            if (crash) {
                ASSERT_EQ(::kill(s.pids[0], SIGKILL), 0);
                EXPECT_EQ(failure_of([&] { replace_body(*app); }), "办公套件处理该文档时出错");
            } else {
                replace_body(*app);
            }
            document->Close();
            app->Quit();
        }
        EXPECT_TRUE(test::gone(s.offices[0]));
        EXPECT_FALSE(fs::exists(fs::symlink_status(socket))) << socket;
        std::error_code ec;
        EXPECT_TRUE(!fs::exists(temp) || fs::is_empty(temp, ec)) << temp;
    }
}

// A fresh office every few documents; the action's lines are as with one office.
TEST(OfficeSupervision, RestartedEveryFewDocuments) {
    if (test::office_fixtures().empty()) GTEST_SKIP() << "the office suite is not installed";
    Supervised s;
    s.options.documents_per_process = 2;
    for (const char* name : {"a.doc", "b.doc", "c.doc"}) s.copy(name);
    PlainWindow window = test::replace_window(s.tmp.path().string(), "mark", "NEW", "替换正文");
    office::OfficeFactory factory(s.options);
    replace(window, factory);
    EXPECT_EQ(window.notices, std::vector<std::string>{"文档已经替换完成^_^"});
    EXPECT_EQ(s.pids.size(), 2u);
    for (const auto& office : s.offices) EXPECT_TRUE(test::gone(office)) << office.pid;
}

}  // namespace
}  // namespace kestrane

namespace kestrane {
namespace {

// Without the office suite each .doc is named with the reason, and nothing is touched.
TEST(OfficeSupervision, NoOfficeInstalled) {
    test::TempDir tmp;
    test::DocLayout layout;
    layout.pieces = {{u"a mark\r"}};
    const std::string bytes = test::doc_file(layout);
    tmp.write("b.doc", bytes);
    tmp.write("c.doc", bytes);
    PlainWindow window = test::replace_window(tmp.path().string(), "mark", "NEW", "替换正文");
    office::OfficeOptions options;
    options.program = tmp.path() / "no-office" / "soffice.bin";
    office::OfficeFactory factory(options);
    replace(window, factory);
    for (const char* name : {"/b.doc", "/c.doc"})
        EXPECT_NE(window.pane.find(tmp.path().string() + name + "（未替换：未安装办公套件（LibreOffice），无法替换.doc文档）"),
                  std::string::npos)
            << window.pane;
    EXPECT_TRUE(test::read_file(tmp.path() / "b.doc") == bytes);
}

}  // namespace
}  // namespace kestrane
