// Replacement with a backend that allows several instances at once: each instance makes the
// whole sequence of calls for every document it takes, and the pane lists the documents in
// walk order whichever instance finishes first.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <stdexcept>

#include "common/plain_window.h"
#include "discovery/walk.h"
#include "replace/replace_action.h"
#include "replace_expected.h"
#include "support/recording_backend.h"
#include "support/replace_window.h"
#include "support/temp_dir.h"

namespace kestrane {
namespace {

using test::append;
using test::CallLog;
using test::expected_pane;
using test::kDone;
using test::kStart;
using test::Lines;
using test::RecordingFactory;
using test::target_calls;

// The calls for one document with the pairs x→1 and y→2 over header and footer.
Lines document_calls(const std::string& path) {
    Lines calls = {"Open " + path};
    append(calls, target_calls("header", "x", "1"));
    append(calls, target_calls("footer", "x", "1"));
    append(calls, target_calls("header", "y", "2"));
    append(calls, target_calls("footer", "y", "2"));
    calls.push_back("Close");
    return calls;
}

// The documents an instance opened, in the order it opened them.
Lines opened_by(const CallLog& log) {
    Lines opened;
    for (const auto& line : log.lines)
        if (line.rfind("Open ", 0) == 0) opened.push_back(line.substr(5));
    return opened;
}

struct InstancesRun {
    test::TempDir tmp;
    PlainWindow window;
    std::vector<CallLog> logs;
    Lines walk;  // walk paths, in walk order

    InstancesRun(std::size_t instances, int documents) : logs(instances) {
        for (int i = 1; i <= documents; ++i)
            tmp.write((i % 4 == 0 ? "sub/" : "") + std::to_string(i) + ".docx");
        for (const auto& path : walk_documents(tmp.path())) walk.push_back(path.string());
        window = test::replace_window(tmp.path().string(), "x.y", "1.2", "替换页眉和页脚");
    }
    void go() {
        RecordingFactory factory(logs);
        replace(window, factory);
    }
    std::string pane(const std::set<std::string>& failed = {}) const { return expected_pane(tmp.path(), failed); }
};

// Holds the close of the first document until every other one is closed, so that the
// first line of the pane is the last one ready. Gives up after a while rather than hang
// when nobody else works meanwhile; waited_out then says so.
class FirstFinishesLast {
public:
    FirstFinishesLast(std::string first, int others) : first_(std::move(first)), others_(others) {}
    void watch(CallLog& log) {
        log.on_call = [this, &log](const std::string& line) {
            if (line != "Close") return;
            std::unique_lock lock(mutex_);
            if (log.opened == first_) {
                waited_out_ = !closed_all_.wait_for(lock, std::chrono::seconds(20),
                                                    [this] { return closed_ == others_; });
            } else if (++closed_ == others_) {
                closed_all_.notify_all();
            }
        };
    }
    bool waited_out() const { return waited_out_; }

private:
    std::string first_;
    int others_;
    std::mutex mutex_;
    std::condition_variable closed_all_;
    int closed_ = 0;
    bool waited_out_ = false;
};

TEST(ReplaceInstances, EachInstanceCallsInOrderForItsDocumentsAndThePaneKeepsWalkOrder) {
    for (std::size_t instances : {2u, 3u, 4u}) {
        InstancesRun run(instances, 9);
        FirstFinishesLast gate(std::filesystem::path(run.walk.front()).filename().string(),
                               static_cast<int>(run.walk.size()) - 1);
        for (auto& log : run.logs) gate.watch(log);
        run.go();

        EXPECT_FALSE(gate.waited_out()) << "the other instances did not work meanwhile, " << instances;
        EXPECT_EQ(run.window.pane, run.pane()) << instances;
        EXPECT_EQ(run.window.notices, Lines{kDone});
        EXPECT_FALSE(run.window.pane_writable);

        // Every document is handled once, by one instance, each instance taking its
        // documents in walk order and making all of their calls in order.
        Lines handled;
        for (const auto& log : run.logs) {
            Lines expected = kStart;
            const Lines opened = opened_by(log);
            for (const auto& path : opened) append(expected, document_calls(path));
            expected.push_back("Quit");
            EXPECT_EQ(log.lines, expected) << instances;
            EXPECT_TRUE(log.instance.expired());
            EXPECT_TRUE(std::is_sorted(opened.begin(), opened.end(), [&](const auto& a, const auto& b) {
                return std::find(run.walk.begin(), run.walk.end(), a) < std::find(run.walk.begin(), run.walk.end(), b);
            })) << instances;
            append(handled, opened);
        }
        std::sort(handled.begin(), handled.end());
        Lines all = run.walk;
        std::sort(all.begin(), all.end());
        EXPECT_EQ(handled, all) << instances;
    }
}

TEST(ReplaceInstances, NoMoreInstancesThanDocumentsAndAlwaysOne) {
    struct Case { int documents; std::size_t started; };
    const Case cases[] = {{0, 1}, {1, 1}, {3, 3}, {6, 4}};
    for (const auto& c : cases) {
        InstancesRun run(4, c.documents);
        run.go();
        for (std::size_t k = 0; k < run.logs.size(); ++k) {
            EXPECT_EQ(!run.logs[k].lines.empty(), k < c.started) << c.documents << " documents, instance " << k;
            if (k < c.started) {
                EXPECT_TRUE(run.logs[k].quit) << c.documents << " documents, instance " << k;
            }
        }
        EXPECT_EQ(run.window.pane, run.pane()) << c.documents;
        EXPECT_EQ(run.window.notices, Lines{kDone}) << c.documents;
    }
}

TEST(ReplaceInstances, FailuresInAnyInstanceAreListedInPlace) {
    InstancesRun run(3, 8);
    for (auto& log : run.logs) log.failing = {{"2.docx", "Open"}, {"3.docx", "Selection"}, {"5.docx", "Close"}};
    run.window.mode = "替换正文";
    run.go();
    EXPECT_EQ(run.window.pane, run.pane({"2.docx", "3.docx", "5.docx"}));
    EXPECT_EQ(run.window.notices, Lines{std::string(kDone) + "\n其中3个文档未能替换，详见结果列表"});
    // Only the instance whose close failed may still hold that document: it alone is not
    // asked to quit. Every instance is let go.
    for (const auto& log : run.logs) {
        const Lines opened = opened_by(log);
        const bool close_failed = std::find(opened.begin(), opened.end(),
                                            (run.tmp.path() / "5.docx").string()) != opened.end();
        EXPECT_EQ(log.quit, !close_failed);
        EXPECT_TRUE(log.instance.expired());
    }
}

TEST(ReplaceInstances, AnInstanceThatCannotStartLeavesItsShareToTheOthers) {
    for (bool fail_create : {true, false}) {
        InstancesRun run(3, 6);
        if (fail_create) run.logs[1].fail_create = true;
        else run.logs[1].failing = {{"", "DisplayAlerts"}};
        run.go();
        EXPECT_EQ(run.window.pane, run.pane());
        EXPECT_EQ(run.window.notices, Lines{kDone});
        EXPECT_TRUE(opened_by(run.logs[1]).empty());
        // One that was made is still told to quit.
        EXPECT_EQ(run.logs[1].quit, !fail_create);
        EXPECT_EQ(opened_by(run.logs[0]).size() + opened_by(run.logs[2]).size(), run.walk.size());
    }

    // None starts: every document fails with the reason, as with a single instance.
    InstancesRun none(2, 3);
    for (auto& log : none.logs) log.fail_create = true;
    none.go();
    EXPECT_EQ(none.window.pane, none.pane({"1.docx", "2.docx", "3.docx"}));
    EXPECT_EQ(none.window.notices, Lines{std::string(kDone) + "\n其中3个文档未能替换，详见结果列表"});
}

TEST(ReplaceInstances, AnUnexpectedFailureKeepsTheLinesOfFinishedDocuments) {
    InstancesRun run(2, 7);
    const std::string failing = run.walk.at(3);
    for (auto& log : run.logs)
        log.on_call = [&](const std::string& line) {
            if (line == "Open " + failing) throw std::runtime_error("out of memory");
        };
    EXPECT_THROW(run.go(), std::runtime_error);

    // Every document before the failing one was started before it and is listed; the
    // failing one is not; whatever else finished follows in walk order.
    std::string before = test::kHeading;
    for (std::size_t i = 0; i < 3; ++i) before += run.walk[i] + "\n";
    EXPECT_EQ(run.window.pane.substr(0, before.size()), before);
    EXPECT_EQ(run.window.pane.find(failing + "\n"), std::string::npos);
    std::string pane = run.window.pane.substr(before.size());
    for (std::size_t i = 4; i < run.walk.size(); ++i)
        if (pane.rfind(run.walk[i] + "\n", 0) == 0) pane.erase(0, run.walk[i].size() + 1);
    EXPECT_EQ(pane, "") << run.window.pane;
    EXPECT_TRUE(run.window.notices.empty());
    EXPECT_FALSE(run.window.pane_writable);
    for (const auto& log : run.logs) EXPECT_TRUE(log.instance.expired());
}

}  // namespace
}  // namespace kestrane
