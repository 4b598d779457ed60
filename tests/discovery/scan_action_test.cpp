#include <gtest/gtest.h>

#include "common/plain_window.h"
#include "discovery/scan_action.h"
#include "support/temp_dir.h"

namespace kestrane {
namespace {

constexpr const char* kNoDirectory = "请您先选择您要替换文件的目录路径^_^";
constexpr const char* kNoFilter = "请确实是否进行筛选，若要筛选请输入筛选文件的关键字^_^";

std::string count_line(int n) {
    return "word文件一共有" + std::to_string(n) + "个,请点击【内容替换】按钮开始替换^_^\n\n";
}

TEST(ScanAction, RefusalsAndSilentCaseEmptyThePane) {
    test::TempDir tmp;
    struct Case { const char* directory; const char* keyword; int filter; const char* notice; };
    const std::string dir = tmp.path().string();
    const Case cases[] = {
        {"", "x", 1, kNoDirectory},
        {dir.c_str(), "", 0, kNoFilter},
        {dir.c_str(), "", 1, kNoFilter},
        {dir.c_str(), "x", 0, nullptr},
        {dir.c_str(), "x", 2, nullptr},
    };
    for (const auto& c : cases) {
        PlainWindow w;
        w.pane = "old";
        w.directory = c.directory;
        w.file_keyword = c.keyword;
        w.filter = c.filter;
        search(w);
        EXPECT_EQ(w.pane, "");
        EXPECT_FALSE(w.pane_writable);
        if (c.notice) EXPECT_EQ(w.notices, std::vector<std::string>{c.notice});
        else EXPECT_TRUE(w.notices.empty());
    }
}

TEST(ScanAction, ListsDisplayPathsUnderlinedWithTheCount) {
    test::TempDir tmp;
    tmp.write("a.docx");
    tmp.write("sub/b.doc");
    PlainWindow w;
    w.directory = tmp.path().string() + "/";
    w.filter = 2;
    search(w);
    EXPECT_TRUE(w.notices.empty());
    std::string root = tmp.path().string();
    EXPECT_EQ(w.pane, count_line(2) + root + "/a.docx\n" + root + "/sub/b.doc\n");
    EXPECT_EQ(w.underlined_end, w.pane.size());

    w.filter = 1;
    w.file_keyword = "b.";
    search(w);
    EXPECT_EQ(w.pane, count_line(1) + root + "/sub/b.doc\n");
}

TEST(ScanAction, NoDocumentsOrVanishedDirectoryGivesTheZeroCountNotUnderlined) {
    test::TempDir tmp;
    for (std::string dir : {tmp.path().string(), tmp.path().string() + "/vanished"}) {
        PlainWindow w;
        w.directory = dir;
        w.filter = 2;
        search(w);
        EXPECT_EQ(w.pane, count_line(0));
        EXPECT_EQ(w.underlined_end, 0u);
        EXPECT_TRUE(w.notices.empty());
    }
}

}  // namespace
}  // namespace kestrane
