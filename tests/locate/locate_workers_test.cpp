// Locating gives the same pane, byte for byte, whether one reader does the work or several
// at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/plain_window.h"
#include "locate/locate_action.h"
#include "support/mixed_tree.h"
#include "support/temp_dir.h"

namespace kestrane {
namespace {

namespace fs = std::filesystem;

PlainWindow located(const fs::path& dir, const std::string& field, int workers) {
    PlainWindow w;
    w.directory = dir.string();
    w.filter = 2;
    w.locate = field;
    position_with_workers(w, workers);
    return w;
}

TEST(LocateWorkers, OneOrSeveralReadersGiveTheSamePane) {
    test::TempDir tmp;
    test::write_mixed_tree(tmp.path(), 60);
    const fs::path corpus = KESTRANE_CORPUS_DIR;
    struct Case { fs::path dir; std::string field; };
    std::vector<Case> cases = {{tmp.path(), "alpha.gamma"}, {tmp.path(), "beta"}, {tmp.path(), "."}};
    if (fs::is_directory(corpus)) cases.push_back({corpus, "the.e"});
    for (const auto& c : cases) {
        const PlainWindow one = located(c.dir, c.field, 1);
        EXPECT_NE(one.pane, "") << c.field;
        for (int workers : {2, 3}) {
            const PlainWindow several = located(c.dir, c.field, workers);
            EXPECT_EQ(several.pane, one.pane) << c.dir << " " << c.field << " " << workers;
            EXPECT_EQ(several.notices, one.notices) << c.dir << " " << c.field << " " << workers;
        }
    }
    // The mixed folder's unreadable documents are among the lines.
    EXPECT_NE(located(tmp.path(), "beta", 2).pane.find("无法读取"), std::string::npos);
}

}  // namespace
}  // namespace kestrane
