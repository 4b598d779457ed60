// Documents whose paths are longer than the system takes in one call are found like any
// other, and shown with their whole path.
#include <gtest/gtest.h>

#include <fstream>

#include "common/plain_window.h"
#include "discovery/scan_action.h"
#include "discovery/walk.h"
#include "support/long_path.h"
#include "support/temp_dir.h"

namespace kestrane {
namespace {

TEST(LongPaths, TheWalkAndTheScanReachEveryDepth) {
    test::TempDir tmp;
    const auto documents = test::make_deep_tree(tmp.path(), [](const std::filesystem::path& p) {
        std::ofstream(p) << "any";
    });
    std::vector<std::string> walked;
    for (const auto& path : walk_documents(tmp.path())) walked.push_back(path.string());
    std::vector<std::string> expected;
    for (const auto& d : documents) expected.push_back(d.parent_path().string() + "/" + d.filename().string());
    EXPECT_EQ(walked, expected);

    PlainWindow w;
    w.directory = tmp.path().string();
    w.filter = 2;
    search(w);
    std::string pane = "word文件一共有3个,请点击【内容替换】按钮开始替换^_^\n\n";
    for (const auto& d : documents) pane += d.string() + "\n";
    EXPECT_EQ(w.pane, pane);
}

}  // namespace
}  // namespace kestrane
