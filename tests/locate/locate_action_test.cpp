#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/native_text.h"
#include "common/plain_window.h"
#include "discovery/walk.h"
#include "locate/locate_action.h"
#include "support/docx_fixture.h"
#include "support/temp_dir.h"

namespace kestrane {
namespace {

using test::para;

constexpr const char* kNoDirectory = "请您先选择您要搜索定位的文件目录路径^_^";
constexpr const char* kNoFilter =
    "请确实是否进行筛选，若要筛选请输入筛选文件的关键字\n以及需要文档内搜索定位的关键字^_^";
constexpr const char* kDone = "批量Word文档内关键字搜索定位已完成^_^";

std::string line(const std::string& display, const std::string& hits, const std::string& field) {
    return display + "中第[" + hits + "]段落存在关键字【" + field + "】\n";
}

// Seven paragraphs; the third and fifth stand in a table, and the header and footer
// hold the keywords too but are not part of the body.
void write_sample(const std::filesystem::path& path) {
    test::write_docx(path, {para("x") + "<w:p/>" + "<w:tbl><w:tr><w:tc>" + para("alpha beta alpha") +
                                   "</w:tc><w:tc>" + para("none") + "</w:tc></w:tr></w:tbl>" + para("") +
                                   para("beta, not the first") + para("alpha"),
                               para("alpha beta"), para("alpha beta"), {}});
}

PlainWindow locating(const std::string& directory, const std::string& field) {
    PlainWindow w;
    w.pane = "old";
    w.directory = directory;
    w.filter = 2;
    w.locate = field;
    return w;
}

TEST(Locate, RefusalsAndTheSilentCaseKeepThePane) {
    test::TempDir tmp;
    write_sample(tmp.path() / "a.docx");
    const std::string dir = tmp.path().string();
    struct Case { std::string directory, keyword; int filter; std::string field; const char* notice; };
    const Case cases[] = {
        {"", "a", 1, "alpha", kNoDirectory},
        {"", "", 0, "", kNoDirectory},
        {dir, "", 0, "alpha", kNoFilter},
        {dir, "", 1, "alpha", kNoFilter},
        {dir, "a", 1, "", kNoFilter},
        {dir, "", 2, "", kNoFilter},
        {dir, "a", 0, "alpha", nullptr},
        {dir, "a", 2, "alpha", nullptr},
    };
    for (const auto& c : cases) {
        PlainWindow w = locating(c.directory, c.field);
        w.file_keyword = c.keyword;
        w.filter = c.filter;
        w.pane_writable = true;
        position(w);
        EXPECT_EQ(w.pane, "old") << c.directory << "|" << c.keyword << "|" << c.filter << "|" << c.field;
        EXPECT_FALSE(w.pane_writable);
        if (c.notice) EXPECT_EQ(w.notices, std::vector<std::string>{c.notice});
        else EXPECT_TRUE(w.notices.empty());
    }
}

TEST(Locate, HitListsFollowTheKeywordPieces) {
    test::TempDir tmp;
    write_sample(tmp.path() / "a.docx");
    const std::string doc = tmp.path().string() + "/a.docx";
    struct Case { std::string field; std::string hits; };
    const Case cases[] = {
        {"alpha.beta", "3, 3, 6, 7"},
        {"alpha.alpha", "3, 3, 7, 7"},
        {".", "1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7"},
        {"beta.", "1, 2, 3, 3, 4, 5, 6, 6, 7"},
        {" alpha", "3"},                  // the blank belongs to the keyword
        {"alpha beta alpha。x", ""},     // the ideographic full stop does not separate
        {"Alpha", ""},                    // case-sensitive
        {"none..x", "1, 1, 2, 3, 4, 4, 5, 6, 7"},
    };
    for (const auto& c : cases) {
        PlainWindow w = locating(tmp.path().string(), c.field);
        position(w);
        EXPECT_EQ(w.pane, c.hits.empty() ? "" : line(doc, c.hits, c.field)) << c.field;
        EXPECT_EQ(w.notices, std::vector<std::string>{kDone}) << c.field;
        EXPECT_FALSE(w.pane_writable);
    }
}

TEST(Locate, UnreadableDocumentsAreReportedInPlaceAndLocatingGoesOn) {
    test::TempDir tmp;
    // The walk takes a directory's files before its subdirectories, which fixes the order.
    write_sample(tmp.path() / "first.docx");
    tmp.write("sub/legacy.doc", "\xD0\xCF\x11\xE0");
    tmp.write("sub/deeper/~$locked.docx", "owner");
    std::filesystem::create_directories(tmp.path() / "sub/deeper/further");
    write_sample(tmp.path() / "sub/deeper/further/last.docx");
    test::write_docx(tmp.path() / "sub/deeper/further/nohit.docx", {para("nothing here"), "", "", {}});

    // A directory text with "." and ".." shows that lines carry the display path.
    PlainWindow w = locating(tmp.path().string() + "/sub/..//.", "alpha");
    position(w);
    const std::string root = tmp.path().string();
    EXPECT_EQ(w.pane, line(root + "/first.docx", "3, 7", "alpha") +
                          root + "/sub/legacy.doc（无法读取：不是有效的doc文档）\n" +
                          root + "/sub/deeper/~$locked.docx（无法读取：不是有效的docx文档）\n" +
                          line(root + "/sub/deeper/further/last.docx", "3, 7", "alpha"));
    EXPECT_EQ(w.notices, std::vector<std::string>{std::string(kDone) + "\n其中2个文档无法读取，详见结果列表"});
}

TEST(Locate, FileNameFilterAndNoHitsAnywhere) {
    test::TempDir tmp;
    write_sample(tmp.path() / "report.docx");
    tmp.write("sub/other.docx", "not a package");

    PlainWindow w = locating(tmp.path().string(), "alpha");
    w.filter = 1;
    w.file_keyword = "port";
    position(w);
    EXPECT_EQ(w.pane, line(tmp.path().string() + "/report.docx", "3, 7", "alpha"));
    EXPECT_EQ(w.notices, std::vector<std::string>{kDone});

    // No document has a hit: the pane is emptied and stays empty, the notice still comes.
    PlainWindow none = locating(tmp.path().string(), "omega");
    none.filter = 1;
    none.file_keyword = "report";
    position(none);
    EXPECT_EQ(none.pane, "");
    EXPECT_EQ(none.notices, std::vector<std::string>{kDone});
}

TEST(Locate, ReportLineOnARealDocument) {
    const std::filesystem::path corpus = KESTRANE_CORPUS_DIR;
    if (!std::filesystem::is_directory(corpus)) GTEST_SKIP() << "no sample documents at " << corpus;
    PlainWindow w = locating(corpus.string(), "link");
    w.filter = 1;
    w.file_keyword = "par-hlink-frags";
    position(w);
    const std::string display =
        path_to_utf8(display_path(corpus / "par-hlink-frags.docx", std::filesystem::current_path()));
    EXPECT_EQ(w.pane, line(display, "2, 3, 4, 5, 6, 7, 8", "link"));
    EXPECT_EQ(w.notices, std::vector<std::string>{kDone});
}

}  // namespace
}  // namespace kestrane
