/*
 * Tests replace, which runs find-and-replace over each document found under the window's directory
 * through an automation factory. Here the factory is a RecordingFactory that logs each call into a
 * CallLog and can fail chosen calls. The find and replacement texts are split on '.' into pairs,
 * and each pair is applied to the targets the mode names, one document after another. The pane
 * becomes a heading plus one line per document, with failures marked, and one notice reports
 * completion and any failure count.
 */
#include <gtest/gtest.h>

#include "common/plain_window.h"
#include "discovery/walk.h"
#include "replace/replace_action.h"
#include "replace_expected.h"
#include "support/recording_backend.h"
#include "support/temp_dir.h"

namespace kestrane {
namespace {

using test::append;
using test::CallLog;
using test::expected_pane;
using test::kDone;
using test::kHeading;
using test::kStart;
using test::Lines;
using test::RecordingFactory;
using test::target_calls;

// Notice given when either field is empty.
constexpr const char* kEnterBoth = "请您先在【查找内容】和【替换为】\n输入自己要查找和替换的关键字^_^";

struct ActionRun {
    test::TempDir tmp;
    PlainWindow window;
    CallLog log;

    ActionRun() {
        window.directory = tmp.path().string();
        // A filter under which both the .docx and .doc files of these tests are found; filter 0
        // finds nothing.
        window.filter = 2;
    }
    void go() {
        // A new factory per run, writing all calls into log.
        RecordingFactory factory(log);
        replace(window, factory);
    }
};

TEST(ReplaceAction, TwoPairsOverHeaderAndFooterInPairOrder) {
    ActionRun run;
    run.tmp.write("a.docx");
    run.tmp.write("sub/b.doc");
    run.window.find = "x.y";
    run.window.replacement = "1.2";
    run.window.mode = "替换页眉和页脚";
    run.window.pane = "old text";
    run.go();

    const std::string root = run.tmp.path().string();
    Lines expected = kStart;
    // Pairs form the outer loop and targets the inner, so x→1 covers header then footer before y→2
    // starts.
    for (const char* name : {"/a.docx", "/sub/b.doc"}) {
        expected.push_back("Open " + root + name);
        append(expected, target_calls("header", "x", "1"));
        append(expected, target_calls("footer", "x", "1"));
        append(expected, target_calls("header", "y", "2"));
        append(expected, target_calls("footer", "y", "2"));
        expected.push_back("Close");
    }
    expected.push_back("Quit");
    EXPECT_EQ(run.log.lines, expected);
    // The weak pointer has expired, showing the action released every reference to the instance.
    EXPECT_TRUE(run.log.instance.expired());
    EXPECT_EQ(run.window.pane, kHeading + root + "/a.docx\n" + root + "/sub/b.doc\n");
    EXPECT_EQ(run.window.notices, Lines{kDone});
    // The pane is left read-only after a run.
    EXPECT_FALSE(run.window.pane_writable);
}

TEST(ReplaceAction, EachModeCallsOnlyItsTargetsInOrder) {
    struct Case { const char* mode; Lines targets; };
    const Case cases[] = {
        {"替换页眉", {"header"}},
        {"替换页脚", {"footer"}},
        {"替换正文", {"body"}},
        {"替换页眉和页脚", {"header", "footer"}},
        {"替换页眉、页脚和正文", {"header", "footer", "body"}},
    };
    for (const auto& c : cases) {
        ActionRun run;
        run.tmp.write("a.docx");
        run.window.find = "f";
        run.window.replacement = "r";
        run.window.mode = c.mode;
        run.go();
        Lines expected = kStart;
        expected.push_back("Open " + (run.tmp.path() / "a.docx").string());
        for (const auto& t : c.targets) append(expected, target_calls(t, "f", "r"));
        expected.push_back("Close");
        expected.push_back("Quit");
        EXPECT_EQ(run.log.lines, expected) << c.mode;
    }
}

TEST(ReplaceAction, EmptyFindOrReplacementStartsNothing) {
    // These checks happen before any instance is created: no calls, the pane is untouched, but it
    // is still made read-only.
    for (auto [find, replacement] : {std::pair{"", "r"}, {"f", ""}, {"", ""}}) {
        ActionRun run;
        run.tmp.write("a.docx");
        run.window.find = find;
        run.window.replacement = replacement;
        run.window.pane = "kept";
        run.window.pane_writable = true;
        run.go();
        EXPECT_TRUE(run.log.lines.empty());
        EXPECT_EQ(run.window.pane, "kept");
        EXPECT_EQ(run.window.notices, Lines{kEnterBoth});
        EXPECT_FALSE(run.window.pane_writable);
    }
}

TEST(ReplaceAction, EmptyDocumentListStillStartsAndReports) {
    // Neither radio selected, and no directory chosen.
    for (int variant = 0; variant < 2; ++variant) {
        ActionRun run;
        run.tmp.write("a.docx");
        run.window.find = "f";
        run.window.replacement = "r";
        // An empty list still creates the instance and quits it, and the pane holds only the
        // heading.
        if (variant == 0) run.window.filter = 0;
        else run.window.directory = "";
        run.go();
        Lines expected = kStart;
        expected.push_back("Quit");
        EXPECT_EQ(run.log.lines, expected);
        EXPECT_EQ(run.window.pane, kHeading);
        EXPECT_EQ(run.window.notices, Lines{kDone});
    }
}

TEST(ReplaceAction, PieceCountsAndBlanks) {
    ActionRun run;
    run.tmp.write("a.docx");
    run.window.mode = "替换正文";
    // " a. " splits into " a" and " ", and "b.. c" into "b", "", " c"; pairs follow the find
    // pieces, giving " a"→"b" and " "→"", and an empty replacement is allowed.
    run.window.find = " a. ";
    run.window.replacement = "b.. c";  // the third piece is never used
    run.go();
    Lines expected = kStart;
    expected.push_back("Open " + (run.tmp.path() / "a.docx").string());
    append(expected, target_calls("body", " a", "b"));
    append(expected, target_calls("body", " ", ""));
    expected.push_back("Close");
    expected.push_back("Quit");
    EXPECT_EQ(run.log.lines, expected);

    // Fewer replacement pieces than find pieces is refused before anything starts.
    ActionRun fewer;
    fewer.tmp.write("a.docx");
    fewer.window.find = "a.b";
    // Two find pieces but only one replacement piece.
    fewer.window.replacement = "c";
    fewer.window.pane = "kept";
    fewer.go();
    EXPECT_TRUE(fewer.log.lines.empty());
    EXPECT_EQ(fewer.window.pane, "kept");
    ASSERT_EQ(fewer.window.notices.size(), 1u);
    // Some error notice is posted; its exact wording is not checked here.
    EXPECT_NE(fewer.window.notices[0], kDone);
}

TEST(ReplaceAction, OpensByDisplayPathAndListsTheWalkPath) {
    ActionRun run;
    run.tmp.write("x/keep");
    run.tmp.write("a.docx");
    run.window.directory = (run.tmp.path() / "x" / "..").string();
    run.window.find = "f";
    run.window.replacement = "r";
    run.go();
    // Index 3 is the first call after the three kStart lines; the path opened has no "x/..".
    EXPECT_EQ(run.log.lines.at(3), "Open " + (run.tmp.path() / "a.docx").string());
    EXPECT_EQ(run.window.pane, kHeading + (run.tmp.path() / "x" / ".." / "a.docx").string() + "\n");
}

TEST(ReplaceAction, FailedDocumentsAreListedWithTheReasonAndTheRestGoOn) {
    ActionRun run;
    for (const char* name : {"1.docx", "2.docx", "3.docx", "4.docx", "5.docx"}) run.tmp.write(name);
    const std::string root = run.tmp.path().string();
    run.window.find = "f";
    run.window.replacement = "r";
    // Each entry pairs a file name with the call to fail there.
    run.log.failing = {{"2.docx", "Open"}, {"3.docx", "Selection.Find.Execute"}, {"4.docx", "Close"}};
    run.go();
    EXPECT_EQ(run.window.pane, expected_pane(root, {"2.docx", "3.docx", "4.docx"}));
    EXPECT_EQ(run.window.notices, Lines{std::string(kDone) + "\n其中3个文档未能替换，详见结果列表"});
    // The document whose replacement failed is closed without its changes.
    Lines third;
    for (std::size_t i = 0; i < run.log.lines.size(); ++i)
        if (run.log.lines[i] == "Open " + root + "/3.docx")
            third.assign(run.log.lines.begin() + i, run.log.lines.begin() + i + 5);
    Lines expected = {"Open " + root + "/3.docx"};
    append(expected, target_calls("body", "f", "r"));
    expected.push_back("Close(0)");
    EXPECT_EQ(third, expected);
    // 4.docx may still be open after its failed close: the instance is released without
    // being asked to quit.
    EXPECT_FALSE(run.log.quit);
    EXPECT_TRUE(run.log.instance.expired());
}

TEST(ReplaceAction, OnlyAnInstanceStartedForTheActionIsAskedToQuit) {
    for (bool started : {true, false}) {
        ActionRun run;
        run.tmp.write("a.docx");
        run.window.find = "f";
        run.window.replacement = "r";
        // Quit is called only when the factory reports that it started the instance for this
        // caller.
        run.log.started_for_caller = started;
        run.go();
        EXPECT_EQ(run.log.quit, started);
        EXPECT_TRUE(run.log.instance.expired());
        EXPECT_EQ(run.window.notices, Lines{kDone});
    }
}

TEST(ReplaceAction, AnInstanceThatCannotStartFailsEveryDocument) {
    for (bool fail_create : {true, false}) {
        ActionRun run;
        run.tmp.write("1.docx");
        run.tmp.write("2.docx");
        const std::string root = run.tmp.path().string();
        run.window.find = "f";
        run.window.replacement = "r";
        run.log.fail_create = fail_create;
        // An empty file name fails DisplayAlerts during setup, after the instance was made, so
        // every document fails but Quit is still called.
        if (!fail_create) run.log.failing = {{"", "DisplayAlerts"}};
        run.go();
        EXPECT_EQ(run.window.pane, expected_pane(root, {"1.docx", "2.docx"}));
        EXPECT_EQ(run.window.notices, Lines{std::string(kDone) + "\n其中2个文档未能替换，详见结果列表"});
        // An instance that was made is still told to quit.
        EXPECT_EQ(run.log.quit, !fail_create);
        EXPECT_TRUE(run.log.instance.expired());
    }
}

}  // namespace
}  // namespace kestrane
