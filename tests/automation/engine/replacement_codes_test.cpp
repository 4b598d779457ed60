// Caret codes through the engine: what a replacement's codes put into the document, and
// documents left as they were, with the reason, when a code cannot be done.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/docx_fixture.h"
#include "support/docx_inspect.h"
#include "support/temp_dir.h"

namespace kestrane {
namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

constexpr const char* kBody = "word/document.xml";

std::string file_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string p(const std::string& run_inner) { return "<w:p><w:r>" + run_inner + "</w:r></w:p>"; }

TEST(ReplacementCodes, PutInTheElementsTheyName) {
    struct Case {
        const char* what;
        std::string body, find, replacement;
        Texts texts;       // as locating reads them
        std::string xml;   // found in the stored part
    };
    const Case cases[] = {
        {"^t a tab, splitting the text", p("<w:t>a-b</w:t>"), "-", "^t", {"a\tb"},
         "<w:r><w:t>a</w:t><w:tab/><w:t>b</w:t></w:r>"},
        {"^l a line break", p("<w:t>a-b</w:t>"), "-", "x^ly", {"ax\nyb"},
         "<w:r><w:t>ax</w:t><w:br/><w:t>yb</w:t></w:r>"},
        {"^~ a non-breaking hyphen", p("<w:t>a-b</w:t>"), "-", "^~", {"ab"},
         "<w:r><w:t>a</w:t><w:noBreakHyphen/><w:t>b</w:t></w:r>"},
        {"^- an optional hyphen at the end", p("<w:t>ab</w:t>"), "b", "b^-", {"ab"},
         "<w:r><w:t>ab</w:t><w:softHyphen/></w:r>"},
        {"^s a non-breaking space", p("<w:t>a b</w:t>"), " ", "^s", {"a\u00A0b"}, "<w:t>a\u00A0b</w:t>"},
        {"^^ a caret", p("<w:t>a-b</w:t>"), "-", "^^", {"a^b"}, "<w:t>a^b</w:t>"},
        {"^& the found text", p("<w:t>one two</w:t>"), "two", "[^&]", {"one [two]"}, ""},
        {"^& copies a found tab and symbol",
         p("<w:t>x</w:t><w:tab/><w:sym w:font=\"Symbol\" w:char=\"F061\"/><w:t>y</w:t>"), "x^t^?y", "<^&>",
         {"<x\ty>"}, "<w:t>&lt;x</w:t><w:tab/><w:sym w:font=\"Symbol\" w:char=\"F061\"/><w:t>y&gt;</w:t>"},
        {"a tab put in where a found tab was", p("<w:t>a</w:t><w:tab/><w:t>b</w:t>"), "^t", "^t^t", {"a\t\tb"},
         "<w:t>a</w:t><w:tab/><w:tab/><w:t>b</w:t>"},
        {"a tab found in one run, put in before the next",
         "<w:p><w:r><w:rPr><w:b/></w:rPr><w:t>a</w:t></w:r><w:r><w:tab/><w:t>b</w:t></w:r></w:p>", "a^t", "^t",
         {"\tb"}, "<w:r><w:rPr><w:b/></w:rPr><w:tab/></w:r><w:r><w:t>b</w:t></w:r>"},
    };
    for (const auto& c : cases) {
        for (const char* mode : {"替换正文", "替换页眉"}) {
            const bool header = std::string(mode) == "替换页眉";
            test::TempDir tmp;
            auto doc = tmp.path() / "d.docx";
            test::write_docx(doc, header ? test::DocxParts{test::para("x"), c.body, "", {}}
                                         : test::DocxParts{c.body, "", "", {}});
            auto result = test::run_replace(tmp.path(), c.find, c.replacement, mode);
            EXPECT_EQ(result.notices, Texts{"文档已经替换完成^_^"}) << c.what;
            const std::string part = header ? "word/header1.xml" : kBody;
            EXPECT_EQ(test::story_texts(doc, part), c.texts) << c.what << " " << mode;
            EXPECT_NE(test::part_xml(doc, part).find(c.xml), std::string::npos)
                << c.what << " " << mode << "\n" << test::part_xml(doc, part);
        }
    }
}

TEST(ReplacementCodes, ADocumentIsLeftAsItWasWhenACodeCannotBeDone) {
    struct Case {
        std::string find, replacement, reason;
    };
    // The first pair would change the document; the second cannot be done.
    const Case cases[] = {
        {"key.x^", "K.y", "查找内容含有无效的特殊字符"},
        {"key.^q", "K.y", "查找内容含有无效的特殊字符"},
        {"key.^&", "K.y", "查找内容含有无效的特殊字符"},
        {"key.x^p", "K.y", "查找内容含有暂不支持的特殊字符"},
        {"key.^13", "K.y", "查找内容含有暂不支持的特殊字符"},
        {"key.^m", "K.y", "查找内容含有暂不支持的特殊字符"},
        {"key.^b", "K.y", "查找内容含有暂不支持的特殊字符"},
        {"key.^f", "K.y", "查找内容含有暂不支持的特殊字符"},
        {"key.x", "K.y^?", "替换内容含有无效的特殊字符"},
        {"key.x", "K.y^", "替换内容含有无效的特殊字符"},
        {"key.x", "K.^p", "替换内容含有暂不支持的特殊字符"},
        {"key.x", "K.^c", "替换内容含有暂不支持的特殊字符"},
        {"key.x", "K.^0007", "替换内容含有文档无法保存的字符"},
    };
    for (const auto& c : cases) {
        test::TempDir tmp;
        auto doc = tmp.path() / "d.docx";
        auto other = tmp.path() / "e.docx";
        test::write_docx(doc, test::DocxParts{test::para("key x"), test::para("key"), "", {}});
        test::write_docx(other, test::DocxParts{test::para("no match"), "", "", {}});
        const std::string before = file_bytes(doc);
        auto result = test::run_replace(tmp.path(), c.find, c.replacement);
        EXPECT_EQ(file_bytes(doc), before) << c.find << " / " << c.replacement;
        const std::string line = doc.string() + "（未替换：" + c.reason + "）\n";
        EXPECT_NE(result.pane.find(line), std::string::npos) << c.find << " / " << c.replacement << "\n" << result.pane;
        // The batch goes on: the next document is done (here without a match of pair 1,
        // but the failing pair fails it too).
        EXPECT_NE(result.pane.find(other.string()), std::string::npos) << result.pane;
    }
}

TEST(ReplacementCodes, CodesWorkInAllPairsOfOneRun) {
    test::TempDir tmp;
    auto doc = tmp.path() / "d.docx";
    test::write_docx(doc, test::DocxParts{p("<w:t>a</w:t><w:tab/><w:t>b 12</w:t>"), "", "", {}});
    auto result = test::run_replace(tmp.path(), "^t.^#^#", "^s.^&^&", "替换正文");
    EXPECT_EQ(result.notices, Texts{"文档已经替换完成^_^"});
    EXPECT_EQ(test::story_texts(doc, kBody), Texts{"a\u00A0b 1212"});
}

}  // namespace
}  // namespace kestrane
