// Batch replacement through the COM backend: the calls each mode makes on Word, their
// order, argument types and values, as the stand-in word processor logs them.
#include <gtest/gtest.h>

#include <algorithm>

#include "expected_calls.h"
#include "standin_fixture.h"

namespace kestrane::test {
namespace {

struct ModeCase {
    const char* mode;
    std::vector<std::string> targets;
};

class ReplaceCalls : public StandinTest, public ::testing::WithParamInterface<ModeCase> {};

// Two documents, one with a Chinese name, and two pairs, so that pair order and the
// UTF-16 path both show; the third replacement piece is never used.
TEST_P(ReplaceCalls, EveryModeMakesExactlyTheCallsInOrder) {
    const ModeCase& c = GetParam();
    document("报告.docx");
    document("sub/b.doc");
    PlainWindow w = window("甲. b", "丙丙.d.unused", c.mode);
    replace(w);

    StandinLog calls = log();
    ASSERT_EQ(calls.processes.size(), 1u);
    const std::vector<Pair> pairs = {{"甲", "丙丙"}, {" b", "d"}};
    EXPECT_EQ(calls.calls[calls.processes[0]], instance_calls({document_calls(display("报告.docx"), pairs, c.targets),
                                                               document_calls(display("sub\\b.doc"), pairs, c.targets)}));
    EXPECT_EQ(calls.all[calls.processes[0]].back(), "quits");

    EXPECT_EQ(w.pane, "下列是已替换完成文档情况：\n\n" + folder() + "/报告.docx\n" + folder() + "\\sub/b.doc\n");
    EXPECT_EQ(w.notices, std::vector<std::string>{"文档已经替换完成^_^"});
}

INSTANTIATE_TEST_SUITE_P(Modes, ReplaceCalls,
                         ::testing::Values(ModeCase{"替换页眉", {"header"}}, ModeCase{"替换页脚", {"footer"}},
                                           ModeCase{"替换正文", {"body"}},
                                           ModeCase{"替换页眉和页脚", {"header", "footer"}},
                                           ModeCase{"替换页眉、页脚和正文", {"header", "footer", "body"}}));

using ReplaceStart = StandinTest;

// With nothing to replace in, the instance is still started, set up and asked to quit.
TEST_F(ReplaceStart, AnEmptyListStillStartsSetsUpAndQuitsTheInstance) {
    PlainWindow w = window("a", "b", "替换正文");
    w.filter = 0;
    replace(w);
    StandinLog calls = log();
    ASSERT_EQ(calls.processes.size(), 1u);
    EXPECT_EQ(calls.calls[calls.processes[0]], instance_calls({}));
    EXPECT_EQ(w.pane, "下列是已替换完成文档情况：\n\n");
}

// Each call's member name is looked up once per instance, not once per call.
TEST_F(ReplaceStart, MemberNamesAreLookedUpOncePerKindOfObject) {
    document("a.docx");
    document("b.docx");
    PlainWindow w = window("x", "y", "替换页眉和页脚");
    replace(w);
    StandinLog calls = log();
    ASSERT_EQ(calls.processes.size(), 1u);
    std::vector<std::string> lookups;
    for (const auto& line : calls.all[calls.processes[0]])
        if (line.size() > 6 && line.compare(line.size() - 6, 6, " names") == 0) {
            // "<object> <member> names": the object's kind is what the name belongs to.
            lookups.push_back(line);
        }
    std::vector<std::string> members;
    for (const auto& l : lookups) members.push_back(l.substr(l.find(' ') + 1));
    std::sort(members.begin(), members.end());
    std::vector<std::string> expected = {"ActiveDocument names", "ClearFormatting names", "ClearFormatting names",
                                         "Close names", "DisplayAlerts names", "Documents names",
                                         "Execute names", "Find names", "Footers names", "Headers names",
                                         "Open names", "Quit names", "Range names", "Replacement names",
                                         "Sections names", "Visible names"};
    EXPECT_EQ(members, expected);
}

}  // namespace
}  // namespace kestrane::test
