// A document whose name is written in the locale's own encoding (GBK under zh_CN.GBK)
// reaches the office by that very name.
#include <gtest/gtest.h>

#include <locale.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "automation/office/office_factory.h"
#include "worddoc/doc_reader.h"
#include "office_fixtures.h"
#include "replace/replace_action.h"
#include "support/replace_window.h"
#include "support/temp_dir.h"

namespace kestrane {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFolderVariable = "KESTRANE_TEST_GBK_FOLDER";

// "中文 #1%.doc" in GBK.
const std::string kGbkName = "\xD6\xD0\xCE\xC4 #1%.doc";

// Run by the test below in a child started under zh_CN.GBK; skipped on its own.
TEST(OfficeLocale, ReplacesInTheFolderGiven) {
    const char* folder = std::getenv(kFolderVariable);
    if (!folder) GTEST_SKIP() << "run by OfficeLocale.GbkNameUnderGbkLocale";
    PlainWindow window = test::replace_window(folder, "mark", "NEW", "替换正文");
    office::OfficeFactory factory;
    replace(window, factory);
    EXPECT_EQ(window.pane.find("未替换"), std::string::npos) << window.pane;
}

TEST(OfficeLocale, GbkNameUnderGbkLocale) {
    if (test::office_fixtures().empty()) GTEST_SKIP() << "the office suite is not installed";
    locale_t gbk = ::newlocale(LC_ALL_MASK, "zh_CN.GBK", nullptr);
    if (!gbk) GTEST_SKIP() << "the zh_CN.GBK locale is not installed";
    ::freelocale(gbk);
    test::TempDir tmp;
    const fs::path doc = tmp.path() / kGbkName;
    fs::copy_file(test::office_fixtures() / "marks.doc", doc);

    const pid_t child = ::fork();
    if (child == 0) {
        ::setenv(kFolderVariable, tmp.path().c_str(), 1);
        ::setenv("LC_ALL", "zh_CN.GBK", 1);
        ::setenv("LANG", "zh_CN.GBK", 1);
        ::execl("/proc/self/exe", "office-locale-child", "--gtest_filter=OfficeLocale.ReplacesInTheFolderGiven",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    auto stories = worddoc::DocReader().read_stories(test::read_file(doc));
    ASSERT_TRUE(stories);
    EXPECT_NE(std::find(stories->body.begin(), stories->body.end(), "Body NEW one"), stories->body.end());
}

}  // namespace
}  // namespace kestrane
