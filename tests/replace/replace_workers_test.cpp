// Replacement through the built-in engine gives the same pane, byte for byte, and the same
// documents whether one instance does the work or several at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/docx_inspect.h"
#include "support/mixed_tree.h"
#include "support/temp_dir.h"

namespace kestrane {
namespace {

namespace fs = std::filesystem;

// The pane with the folder's own name taken out, so that runs on copies compare.
std::string pane_below(const fs::path& dir, std::string pane) {
    const std::string root = dir.string();
    for (std::size_t at; (at = pane.find(root)) != std::string::npos;) pane.replace(at, root.size(), "ROOT");
    return pane;
}

struct Compared {
    std::string pane;
    std::map<std::string, std::string> contents;
};

// Replaces in a copy of source with the given number of instances.
Compared replaced_copy(const fs::path& source, const fs::path& copy, int instances, const std::string& find,
                       const std::string& replacement) {
    fs::copy(source, copy, fs::copy_options::recursive);
    auto result = test::run_replace(copy, find, replacement, "替换页眉、页脚和正文", instances);
    EXPECT_EQ(result.notices.size(), 1u);
    return {pane_below(copy, result.pane), test::tree_contents(copy)};
}

TEST(ReplaceWorkers, OneOrSeveralInstancesGiveTheSamePaneAndDocuments) {
    test::TempDir tmp;
    test::write_mixed_tree(tmp.path() / "source", 60);
    const Compared one = replaced_copy(tmp.path() / "source", tmp.path() / "one", 1, "alpha.beta", "A.B");
    EXPECT_NE(one.pane.find("未替换"), std::string::npos);  // failures are among the lines
    EXPECT_NE(one.contents, test::tree_contents(tmp.path() / "source"));  // something was replaced
    for (int instances : {2, 3}) {
        const Compared several = replaced_copy(tmp.path() / "source", tmp.path() / std::to_string(instances),
                                               instances, "alpha.beta", "A.B");
        EXPECT_EQ(several.pane, one.pane) << instances;
        EXPECT_TRUE(several.contents == one.contents) << instances;
    }
}

TEST(ReplaceWorkers, SampleDocumentsGiveTheSamePaneAndDocuments) {
    const fs::path corpus = KESTRANE_CORPUS_DIR;
    if (!fs::is_directory(corpus)) GTEST_SKIP() << "no sample documents at " << corpus;
    test::TempDir tmp;
    const Compared one = replaced_copy(corpus, tmp.path() / "one", 1, "the.e", "ＴＨＥ. é ");
    const Compared two = replaced_copy(corpus, tmp.path() / "two", 2, "the.e", "ＴＨＥ. é ");
    EXPECT_EQ(two.pane, one.pane);
    EXPECT_TRUE(two.contents == one.contents);
}

}  // namespace
}  // namespace kestrane
