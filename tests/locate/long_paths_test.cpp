// Documents whose paths are longer than the system takes in one call are read like any
// other, and named with their whole path.
#include <gtest/gtest.h>

#include "support/docx_fixture.h"
#include "support/docx_inspect.h"
#include "support/long_path.h"
#include "support/temp_dir.h"

namespace kestrane {
namespace {

TEST(LocateLongPaths, EveryDepthIsRead) {
    test::TempDir tmp;
    const auto documents = test::make_deep_tree(tmp.path(), [](const std::filesystem::path& p) {
        test::write_docx(p, {test::para("one") + test::para("the key"), "", "", {}});
    });
    const auto result = test::run_locate(tmp.path(), "key");
    std::string pane;
    for (const auto& d : documents) pane += d.string() + "中第[2]段落存在关键字【key】\n";
    EXPECT_EQ(result.pane, pane);
    EXPECT_EQ(result.notices, std::vector<std::string>{"批量Word文档内关键字搜索定位已完成^_^"});
}

}  // namespace
}  // namespace kestrane
