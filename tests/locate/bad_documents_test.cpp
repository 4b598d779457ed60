// Packages that lie about their sizes, hold entities a part may not, or name a part
// twice are reported as damaged in place, and locating goes on.
#include <gtest/gtest.h>

#include <map>

#include "discovery/walk.h"
#include "support/bad_documents.h"
#include "support/docx_fixture.h"
#include "support/docx_inspect.h"
#include "support/temp_dir.h"

namespace kestrane {
namespace {

TEST(LocateBadDocuments, EachIsNamedAsDamagedAndTheOthersAreRead) {
    test::TempDir tmp;
    const auto cases = test::write_bad_documents(tmp.path());
    test::write_docx(tmp.path() / "good.docx", {test::para("key good"), "", "", {}});
    std::map<std::string, std::string> before;
    std::map<std::string, const test::BadDocument*> bad;
    for (const auto& c : cases) {
        before[c.name] = test::read_file(tmp.path() / c.name);
        bad[c.name] = &c;
    }

    const auto result = test::run_locate(tmp.path(), "key");

    std::string expected;
    int unreadable = 0;
    for (const auto& path : walk_documents(tmp.path())) {
        const std::string name = path.filename().string();
        if (bad.count(name) && !bad[name]->body_readable) {
            expected += path.string() + "（无法读取：文档内容已损坏）\n";
            ++unreadable;
        } else {
            expected += path.string() + "中第[1]段落存在关键字【key】\n";
        }
    }
    EXPECT_EQ(result.pane, expected);
    EXPECT_EQ(result.notices, std::vector<std::string>{"批量Word文档内关键字搜索定位已完成^_^\n其中" +
                                                  std::to_string(unreadable) + "个文档无法读取，详见结果列表"});
    for (const auto& c : cases) EXPECT_EQ(test::read_file(tmp.path() / c.name), before[c.name]) << c.what;
}

}  // namespace
}  // namespace kestrane
