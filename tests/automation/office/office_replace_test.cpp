// Replacement in .doc files through the office suite, checked by reading the stored files
// back with the native reader.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "automation/office/office_factory.h"
#include "common/plain_window.h"
#include "worddoc/doc_reader.h"
#include "office_fixtures.h"
#include "started_process.h"
#include "replace/replace_action.h"
#include "doc_builder.h"
#include "support/temp_dir.h"

namespace kestrane {
namespace {

namespace fs = std::filesystem;
using Paragraphs = std::vector<std::string>;

worddoc::DocStories stories_of(const fs::path& path) {
    auto stories = worddoc::DocReader().read_stories(test::read_file(path));
    EXPECT_TRUE(stories) << path;
    return stories ? *stories : worddoc::DocStories{};
}

// A folder of copies of the fixtures, and the replace action run over it.
struct OfficeRun {
    test::TempDir tmp;
    PlainWindow window;
    std::vector<test::StartedProcess> offices;  // every office started
    office::OfficeOptions options;

    OfficeRun() {
        window.directory = tmp.path().string();
        window.filter = 2;
        options.started = [this](int pid) { offices.push_back(test::started_process(pid)); };
    }
    fs::path copy(const std::string& fixture, const std::string& as = "") {
        const fs::path to = tmp.path() / (as.empty() ? fixture : as);
        fs::create_directories(to.parent_path());
        fs::copy_file(test::office_fixtures() / fixture, to);
        return to;
    }
    void go(const std::string& find, const std::string& replacement, const std::string& mode) {
        window.find = find;
        window.replacement = replacement;
        window.mode = mode;
        office::OfficeFactory factory(options);
        replace(window, factory);
    }
};

#define NEED_OFFICE() \
    if (test::office_fixtures().empty()) GTEST_SKIP() << "the office suite is not installed"

struct ModeCase {
    const char* mode;
    bool header, footer, body;
};

// Each mode replaces in its targets and nowhere else; every other story reads as before.
TEST(OfficeReplace, EachModeChangesExactlyItsTargets) {
    NEED_OFFICE();
    const worddoc::DocStories original = stories_of(test::office_fixtures() / "marks.doc");
    ASSERT_GT(original.headers.size(), worddoc::kFirstOddFooter);
    ASSERT_EQ(original.headers[worddoc::kFirstOddHeader].front(), "Header MARK here");
    ASSERT_EQ(original.headers[worddoc::kFirstOddFooter].front(), "Footer Mark here");
    const ModeCase cases[] = {
        {"替换页眉", true, false, false},
        {"替换页脚", false, true, false},
        {"替换正文", false, false, true},
        {"替换页眉和页脚", true, true, false},
        {"替换页眉、页脚和正文", true, true, true},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.mode);
        OfficeRun run;
        const fs::path doc = run.copy("marks.doc");
        run.go("mark", "NEW", c.mode);
        EXPECT_EQ(run.window.pane, "下列是已替换完成文档情况：\n\n" + doc.string() + "\n");
        EXPECT_EQ(run.window.notices, std::vector<std::string>{"文档已经替换完成^_^"});

        worddoc::DocStories expected = original;
        if (c.header) expected.headers[worddoc::kFirstOddHeader].front() = "Header NEW here";
        if (c.footer) expected.headers[worddoc::kFirstOddFooter].front() = "Footer NEW here";
        if (c.body) {
            auto& body = expected.body;
            std::replace(body.begin(), body.end(), std::string("Body mark one"), std::string("Body NEW one"));
            std::replace(body.begin(), body.end(), std::string("cell MARK"), std::string("cell NEW"));
        }
        const worddoc::DocStories stored = stories_of(doc);
        EXPECT_EQ(stored.body, expected.body);
        EXPECT_EQ(stored.headers, expected.headers);
        EXPECT_EQ(stored.others, expected.others);
        ASSERT_EQ(run.offices.size(), 1u);
        EXPECT_TRUE(test::gone(run.offices[0])) << "the office still runs after the action";
    }
}

// Pairs run in order, each over the text the one before made; a document without a hit
// is not stored and stays as it was, to its time stamp.
TEST(OfficeReplace, PairsInOrderAndUntouchedWithoutHits) {
    NEED_OFFICE();
    OfficeRun run;
    const fs::path hit = run.copy("marks.doc", "a.doc");
    const fs::path miss = run.copy("marks.doc", "b/miss.doc");
    const std::string before = test::read_file(miss);
    struct stat old_stat{};
    ASSERT_EQ(::stat(miss.c_str(), &old_stat), 0);
    // The second pair finds what the first put in.
    run.window.file_keyword = "a.doc";
    run.window.filter = 1;
    run.go("one.Plain.cell", "Plain.Text.Table", "替换正文");
    const Paragraphs body = stories_of(hit).body;
    EXPECT_NE(std::find(body.begin(), body.end(), "Body mark Text"), body.end());
    EXPECT_NE(std::find(body.begin(), body.end(), "Text text"), body.end());
    EXPECT_NE(std::find(body.begin(), body.end(), "Table MARK"), body.end());

    run.window.file_keyword = "miss";
    run.go("absent", "x", "替换页眉、页脚和正文");
    EXPECT_EQ(run.window.pane, "下列是已替换完成文档情况：\n\n" + miss.string() + "\n");
    EXPECT_TRUE(test::read_file(miss) == before);
    struct stat new_stat{};
    ASSERT_EQ(::stat(miss.c_str(), &new_stat), 0);
    EXPECT_EQ(new_stat.st_mtim.tv_sec, old_stat.st_mtim.tv_sec);
    EXPECT_EQ(new_stat.st_mtim.tv_nsec, old_stat.st_mtim.tv_nsec);
}

// What the native reader refuses never reaches the office; a document the office would
// change elsewhere is left as it was; either way the line names the reason and the batch
// goes on.
TEST(OfficeReplace, RefusedDocumentsStayAsTheyWere) {
    NEED_OFFICE();
    OfficeRun run;
    const fs::path good = run.copy("marks.doc", "a.doc");
    const fs::path altered = run.copy("fields.doc", "b.doc");
    const fs::path text = run.tmp.write("c.doc", "plain text, not a Word document");
    test::DocLayout layout;
    layout.pieces = {{u"a mark\r"}};
    layout.flags = 0x0200 | 0x0100;
    const fs::path encrypted = run.tmp.write("d.doc", test::doc_file(layout));
    layout.flags = 0x0200;
    layout.version = 104;
    const fs::path old_word = run.tmp.write("e.doc", test::doc_file(layout));
    const std::string altered_before = test::read_file(altered);
    run.go("mark", "NEW", "替换页眉、页脚和正文");
    const std::string& pane = run.window.pane;
    EXPECT_NE(pane.find(good.string() + "\n"), std::string::npos) << pane;
    EXPECT_NE(pane.find(altered.string() + "（未替换：办公套件转存会改动文档其他内容）\n"), std::string::npos) << pane;
    EXPECT_NE(pane.find(text.string() + "（未替换：不是有效的doc文档）\n"), std::string::npos) << pane;
    EXPECT_NE(pane.find(encrypted.string() + "（未替换：文档已加密）\n"), std::string::npos) << pane;
    EXPECT_NE(pane.find(old_word.string() + "（未替换：Word 6/95格式暂不支持）\n"), std::string::npos) << pane;
    EXPECT_TRUE(test::read_file(altered) == altered_before);
    EXPECT_EQ(test::read_file(text), "plain text, not a Word document");
    EXPECT_EQ(run.window.notices.back(), "文档已经替换完成^_^\n其中4个文档未能替换，详见结果列表");
    const std::vector<std::string> good_body = stories_of(good).body;
    EXPECT_NE(std::find(good_body.begin(), good_body.end(), "Body NEW one"), good_body.end());
}

// Headers are compared as the pages show them: the office stores the first-page and
// even-page headers of a document that shows neither otherwise, and that is no change.
TEST(OfficeReplace, HeadersNoPageShowsMayDiffer) {
    NEED_OFFICE();
    OfficeRun run;
    const fs::path doc = run.copy("sections.doc");
    const worddoc::DocStories original = stories_of(doc);
    ASSERT_GT(original.headers.size(), worddoc::kFirstOddHeader);
    ASSERT_EQ(original.headers[worddoc::kFirstOddHeader].front(), "Header of the first");
    run.go("first", "FIRST", "替换页眉");
    EXPECT_EQ(run.window.pane, "下列是已替换完成文档情况：\n\n" + doc.string() + "\n");
    const worddoc::DocStories stored = stories_of(doc);
    EXPECT_EQ(stored.headers[worddoc::kFirstOddHeader].front(), "Header of the FIRST");
    EXPECT_EQ(stored.body, original.body);
}

// Codes the office's plain search cannot take are refused with the engine's reasons; a
// tab code is a tab.
TEST(OfficeReplace, CaretCodes) {
    NEED_OFFICE();
    OfficeRun run;
    const fs::path doc = run.copy("marks.doc");
    const std::string before = test::read_file(doc);
    run.go("^p", "x", "替换正文");
    EXPECT_EQ(run.window.pane, "下列是已替换完成文档情况：\n\n" + doc.string() + "（未替换：查找内容含有暂不支持的特殊字符）\n");
    run.go("mark", "^", "替换正文");
    EXPECT_EQ(run.window.pane, "下列是已替换完成文档情况：\n\n" + doc.string() + "（未替换：替换内容含有无效的特殊字符）\n");
    EXPECT_TRUE(test::read_file(doc) == before);
    run.go("Plain ", "Plain^t", "替换正文");
    const Paragraphs body = stories_of(doc).body;
    EXPECT_NE(std::find(body.begin(), body.end(), "Plain\ttext"), body.end());
}

}  // namespace
}  // namespace kestrane
