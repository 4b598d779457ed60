#include <gtest/gtest.h>

#include <unistd.h>

#include "common/native_text.h"
#include "common/plain_window.h"
#include "discovery/file_lists.h"
#include "support/temp_dir.h"

namespace kestrane {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// The listing order of a directory, as the walk must follow it.
std::vector<std::string> listed(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    return names;
}

std::vector<std::string> texts(const DocumentList& list) {
    std::vector<std::string> out;
    for (const auto& p : list) out.push_back(p.string());
    return out;
}

class Walk : public ::testing::Test {
protected:
    TempDir tmp;
    std::string root() const { return tmp.path().string(); }
};

TEST_F(Walk, FilesFirstThenEachSubdirectoryDepthFirstInListingOrder) {
    for (const char* f : {"a.docx", "b.doc", "c.txt", "d/x.docx", "d/e/y.doc", "f/z.docx", "d/w.doc"})
        tmp.write(f);
    DocumentList list = walk_documents(root());

    std::vector<std::string> expected;
    std::function<void(const std::string&)> visit = [&](const std::string& dir) {
        std::vector<std::string> subdirs;
        for (const auto& name : listed(dir)) {
            if (fs::is_directory(dir + "/" + name)) subdirs.push_back(name);
            else if (name != "c.txt") expected.push_back(dir + "/" + name);
        }
        for (const auto& s : subdirs) visit(dir + "/" + s);
    };
    visit(root());
    EXPECT_EQ(texts(list), expected);
    ASSERT_EQ(list.size(), 6u);
    // Depth first: d/e/y.doc comes before anything of f/ when d is listed first.
}

TEST_F(Walk, ExtensionCasesHiddenAndLockFiles) {
    for (const char* f : {".hidden.docx", "~$lock.docx", ".docx", "A.DOCX", "a.docx.bak", "a.docm", "....doc"})
        tmp.write(f);
    fs::create_directory(tmp.path() / "folder.docx");
    tmp.write("folder.docx/inner.doc");
    std::vector<std::string> names;
    for (const auto& p : walk_documents(root())) names.push_back(p.filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".hidden.docx", "inner.doc", "~$lock.docx"}));
}

TEST_F(Walk, LinksToDirectoriesAreNotDescendedLinksToFilesAreListed) {
    tmp.write("real/in.docx");
    tmp.write("target.doc");
    fs::create_directory_symlink(tmp.path() / "real", tmp.path() / "dirlink");
    fs::create_symlink(tmp.path() / "target.doc", tmp.path() / "filelink.doc");
    fs::create_symlink(tmp.path() / "gone", tmp.path() / "broken.docx");
    std::vector<std::string> names;
    for (const auto& p : walk_documents(root())) names.push_back(p.filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"broken.docx", "filelink.doc", "in.docx", "target.doc"}));

    // The start itself is walked even when it names a link to a directory.
    EXPECT_EQ(texts(walk_documents((tmp.path() / "dirlink").string())),
              std::vector<std::string>{root() + "/dirlink/in.docx"});
}

TEST_F(Walk, WalkPathsKeepTheStartTextAsTyped) {
    tmp.write("top.docx");
    tmp.write("a/b/deep.doc");
    EXPECT_EQ(texts(walk_documents(root() + "/")),
              (std::vector<std::string>{root() + "//top.docx", root() + "/a/b/deep.doc"}));
    EXPECT_EQ(display_path(root() + "//top.docx", "/").string(), root() + "/top.docx");
}

TEST_F(Walk, MissingEmptyOrFileStartGivesNothing) {
    tmp.write("file.docx");
    EXPECT_TRUE(walk_documents("").empty());
    EXPECT_TRUE(walk_documents(root() + "/vanished").empty());
    EXPECT_TRUE(walk_documents(root() + "/file.docx").empty());
}

TEST_F(Walk, NonUtf8NameNeitherCrashesNorStopsTheWalk) {
    tmp.write("bad\xff\xfe.docx");
    tmp.write("sub/good.docx");
    DocumentList list = walk_documents(root());
    ASSERT_EQ(list.size(), 2u);
    std::vector<std::string> shown;
    for (const auto& p : list) shown.push_back(path_to_utf8(p.filename()));
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"bad\xEF\xBF\xBD\xEF\xBF\xBD.docx", "good.docx"}));
}

TEST_F(Walk, EntryPointsFilterByNameAndSetOnlyTheirOwnCounter) {
    for (const char* f : {"报告一.docx", "报告二.doc", "other.docx", "sub/Report.docx", "sub/report .doc"})
        tmp.write(f);
    PlainWindow w;
    w.directory = root();
    total = totals = -1;

    EXPECT_EQ(file_total(w).size(), 5u);
    EXPECT_EQ(totals, 5);
    EXPECT_EQ(total, -1);

    struct Case { const char* keyword; std::size_t count; };
    const Case cases[] = {{"报告", 2}, {".doc", 5}, {".docx", 3}, {"report", 1}, {" ", 1}, {"", 5}, {"REPORT", 0}};
    for (const auto& c : cases) {
        w.file_keyword = c.keyword;
        EXPECT_EQ(file_search(w).size(), c.count) << c.keyword;
        EXPECT_EQ(total, static_cast<int>(c.count));
    }
    EXPECT_EQ(totals, 5);
}

}  // namespace
}  // namespace kestrane
