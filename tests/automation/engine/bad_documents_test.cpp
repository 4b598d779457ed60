// Packages that lie about their sizes, hold entities a part may not, or name a part
// twice are never rewritten: each is named as damaged, stays byte for byte as it was,
// and the batch goes on.
#include <gtest/gtest.h>

#include <map>

#include "discovery/walk.h"
#include "support/bad_documents.h"
#include "support/docx_fixture.h"
#include "support/docx_inspect.h"
#include "support/temp_dir.h"

namespace kestrane {
namespace {

TEST(ReplaceBadDocuments, EachIsNamedAsDamagedAndLeftAsItWas) {
    test::TempDir tmp;
    const auto cases = test::write_bad_documents(tmp.path());
    test::write_docx(tmp.path() / "good.docx", {test::para("key good"), test::para("key"), "", {}});
    std::map<std::string, std::string> before;
    for (const auto& c : cases) before[c.name] = test::read_file(tmp.path() / c.name);

    // With the body alone, and with the header too, which is read as a tree.
    for (const char* mode : {"替换正文", "替换页眉、页脚和正文"}) {
        const bool header_read = std::string(mode) != "替换正文";
        auto result = test::run_replace(tmp.path(), "key", "KEY", mode);
        std::string expected = "下列是已替换完成文档情况：\n\n";
        int failed = 0;
        for (const auto& path : walk_documents(tmp.path())) {
            const std::string name = path.filename().string();
            const bool damaged = before.count(name) && (name != "header.docx" || header_read);
            expected += path.string() + (damaged ? "（未替换：文档内容已损坏）\n" : "\n");
            failed += damaged;
        }
        EXPECT_EQ(result.pane, expected) << mode;
        EXPECT_EQ(result.notices, std::vector<std::string>{"文档已经替换完成^_^\n其中" + std::to_string(failed) +
                                                           "个文档未能替换，详见结果列表"});
        for (const auto& c : cases) {
            if (c.name == "header.docx") continue;
            EXPECT_EQ(test::read_file(tmp.path() / c.name), before[c.name]) << c.what;
        }
    }
    // The header with the undefined entity is copied as it was, never rewritten.
    EXPECT_NE(test::read_file(tmp.path() / "header.docx"), before["header.docx"]);
    EXPECT_EQ(test::story_texts(tmp.path() / "header.docx", "word/document.xml"),
              std::vector<std::string>{"KEY body"});
    EXPECT_EQ(test::story_texts(tmp.path() / "good.docx", "word/document.xml"), std::vector<std::string>{"KEY good"});
}

}  // namespace
}  // namespace kestrane
