// Which parts of a document the engine's header, footer and body targets reach.
#include <gtest/gtest.h>

#include "support/docx_inspect.h"
#include "support/docx_fixture.h"
#include "support/temp_dir.h"

namespace kestrane {
namespace {

using test::DocxParts;
using test::para;
using Texts = std::vector<std::string>;

std::string hdr(const std::string& text) {
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><w:hdr xmlns:w=\"") +
           test::kW + "\">" + para(text) + "</w:hdr>";
}

TEST(EngineTargets, EachModeReachesItsParts) {
    struct Case { const char* mode; bool header, footer, body; };
    const Case cases[] = {
        {"替换页眉", true, false, false},
        {"替换页脚", false, true, false},
        {"替换正文", false, false, true},
        {"替换页眉和页脚", true, true, false},
        {"替换页眉、页脚和正文", true, true, true},
    };
    for (const auto& c : cases) {
        test::TempDir tmp;
        auto doc = tmp.path() / "d.docx";
        test::write_docx(doc, DocxParts{para("body key"), para("header key"), para("footer key"), {}});
        test::run_replace(tmp.path(), "key", "K", c.mode);
        auto expect = [](bool changed, const char* name) {
            return Texts{std::string(name) + (changed ? " K" : " key")};
        };
        EXPECT_EQ(test::story_texts(doc, "word/header1.xml"), expect(c.header, "header")) << c.mode;
        EXPECT_EQ(test::story_texts(doc, "word/footer1.xml"), expect(c.footer, "footer")) << c.mode;
        EXPECT_EQ(test::story_texts(doc, "word/document.xml"), expect(c.body, "body")) << c.mode;
    }
}

TEST(EngineTargets, OnlyTheFirstSectionsDefaultHeader) {
    test::TempDir tmp;
    auto doc = tmp.path() / "d.docx";
    // Section 1 ends at the paragraph's break: first-page header rIdX1, default header rIdH1.
    // Section 2 (the body's final properties) has its own default header rIdX2.
    const std::string body =
        "<w:p><w:pPr><w:sectPr><w:headerReference w:type=\"first\" r:id=\"rIdX1\"/>"
        "<w:headerReference w:type=\"default\" r:id=\"rIdH1\"/></w:sectPr></w:pPr>"
        "<w:r><w:t>one</w:t></w:r></w:p>" + para("two") +
        "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdX2\"/></w:sectPr>";
    test::write_docx(doc, DocxParts{body, para("key 1"), "",
                                       {{"header2.xml", hdr("key first")}, {"header3.xml", hdr("key 2")}}});
    test::run_replace(tmp.path(), "key", "K", "替换页眉");
    EXPECT_EQ(test::story_texts(doc, "word/header1.xml"), Texts{"K 1"});
    EXPECT_EQ(test::part_xml(doc, "word/header2.xml"), hdr("key first"));
    EXPECT_EQ(test::part_xml(doc, "word/header3.xml"), hdr("key 2"));
}

TEST(EngineTargets, NoDefaultHeaderInTheFirstSectionMeansNothingToReplace) {
    test::TempDir tmp;
    auto doc = tmp.path() / "d.docx";
    const std::string body =
        "<w:p><w:pPr><w:sectPr><w:headerReference w:type=\"first\" r:id=\"rIdX1\"/></w:sectPr></w:pPr>"
        "<w:r><w:t>one</w:t></w:r></w:p>"
        "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdH1\"/></w:sectPr>";
    test::write_docx(doc, DocxParts{body, para("key"), "", {{"header2.xml", hdr("key first")}}});
    const std::string before = test::read_file(doc);
    auto result = test::run_replace(tmp.path(), "key", "K", "替换页眉");
    EXPECT_EQ(result.notices, Texts{"文档已经替换完成^_^"});
    EXPECT_EQ(test::read_file(doc), before);
}

TEST(EngineTargets, AHeaderReferenceToAMissingPartIsReported) {
    test::TempDir tmp;
    auto doc = tmp.path() / "d.docx";
    test::write_docx(doc, DocxParts{para("x") + "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdNone\"/></w:sectPr>",
                                       "", "", {}});
    const std::string before = test::read_file(doc);
    auto result = test::run_replace(tmp.path(), "x", "y");
    EXPECT_EQ(result.pane, "下列是已替换完成文档情况：\n\n" + doc.string() + "（未替换：文档内容已损坏）\n");
    EXPECT_EQ(test::read_file(doc), before);
}

}  // namespace
}  // namespace kestrane
