// Documents whose paths are longer than the system takes in one call are replaced like
// any other, and listed with their whole path.
#include <gtest/gtest.h>

#include "support/docx_fixture.h"
#include "support/docx_inspect.h"
#include "support/long_path.h"
#include "support/temp_dir.h"

namespace kestrane {
namespace {

namespace fs = std::filesystem;

TEST(ReplaceLongPaths, EveryDepthIsReplacedAndNothingLeftBeside) {
    test::TempDir tmp;
    const auto documents = test::make_deep_tree(tmp.path(), [](const fs::path& p) {
        test::write_docx(p, {test::para("the key"), test::para("header key"), "", {}});
    });
    std::vector<std::string> before;
    for (const auto& d : documents) before.push_back(test::read_any_length(d));

    auto result = test::run_replace(tmp.path(), "key", "KEY");
    std::string pane = "下列是已替换完成文档情况：\n\n";
    for (const auto& d : documents) pane += d.parent_path().string() + "/" + d.filename().string() + "\n";
    EXPECT_EQ(result.pane, pane);
    EXPECT_EQ(result.notices, std::vector<std::string>{"文档已经替换完成^_^"});
    for (std::size_t i = 0; i < documents.size(); ++i) {
        const std::string after = test::read_any_length(documents[i]);
        EXPECT_NE(after, before[i]);
        // Read back from a short path: the new content is a whole package.
        const fs::path copy = tmp.path() / "copy.docx";
        tmp.write("copy.docx", after);
        EXPECT_EQ(test::story_texts(copy, "word/document.xml"), std::vector<std::string>{"the KEY"});
        EXPECT_EQ(test::story_texts(copy, "word/header1.xml"), std::vector<std::string>{"header KEY"});
    }
    EXPECT_EQ(test::list_any_length(documents.back().parent_path()), std::vector<std::string>{"deep.docx"});
}

}  // namespace
}  // namespace kestrane
