// The built-in engine's replace-all over a story: what text results, and where it goes.
#include <gtest/gtest.h>

#include "support/docx_inspect.h"
#include "support/docx_fixture.h"
#include "support/temp_dir.h"

namespace kestrane {
namespace {

using test::DocxParts;
using test::para;
using Texts = std::vector<std::string>;

constexpr const char* kBody = "word/document.xml";

std::string run(const std::string& props, const std::string& text) {
    return "<w:r>" + props + "<w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}

// One document with the body given, replaced in the body; its paragraph texts after.
Texts replaced_body(const std::string& body, const std::string& find, const std::string& replacement) {
    test::TempDir tmp;
    auto doc = tmp.path() / "d.docx";
    test::write_docx(doc, DocxParts{body, "", "", {}});
    auto result = test::run_replace(tmp.path(), find, replacement, "替换正文");
    EXPECT_EQ(result.notices, Texts{"文档已经替换完成^_^"});
    return test::story_texts(doc, kBody);
}

TEST(EngineText, MatchingRules) {
    struct Case {
        const char* what;
        std::string body;
        std::string find, replacement;
        Texts expected;
    };
    const Case cases[] = {
        {"case-insensitive, inside words, every occurrence, case taken from what is found",
         para("Cat concatenate CAT"), "cat", "dog", {"Dog condogenate DOG"}},
        {"non-overlapping, left to right", para("aaa"), "aa", "b", {"ba"}},
        {"replacement holding the find text is not searched again", para("aXa"), "a", "aa", {"aaXaa"}},
        {"an empty replacement piece deletes", para("one two one"), "one.z", ".z", {" two "}},
        {"blanks are ordinary characters", para("a b  c"), " b ", "-", {"a- c"}},
        {"blanks are inserted as given", para("ab"), "b", "  x ", {"a  x "}},
        {"umlaut folds", para("ÄPFEL äpfel"), "äpfel", "Birne", {"Birne Birne"}},
        {"fullwidth folds", para("ＡＢＣ ａｂｃ"), "ａＢｃ", "x", {"X x"}},
        {"final sigma folds to sigma", para("ΟΔΟΣ οδος"), "οδοσ", "x", {"X x"}},
        {"simple folding only: sharp s is not ss", para("STRASSE"), "straße", "x", {"STRASSE"}},
        {"never across a paragraph end", para("ab") + para("cd"), "bc", "x", {"ab", "cd"}},
        {"across runs of different formatting",
         "<w:p>" + run("<w:rPr><w:b/></w:rPr>", "Hel") + run("<w:rPr><w:i/></w:rPr>", "lo world") + "</w:p>",
         "hello", "Bye", {"Bye world"}},
        {"across a hyperlink boundary",
         "<w:p>" + run("", "click ") + "<w:hyperlink r:id=\"rIdL\">" + run("", "here") + "</w:hyperlink></w:p>",
         "k he", "K-HE", {"clicK-HEre"}},
        {"in a table cell",
         "<w:tbl><w:tr><w:tc>" + para("cell text") + "</w:tc></w:tr></w:tbl>" + para("after"),
         "text", "T", {"cell T", "after"}},
        {"over a tab, the tab replaced too",
         "<w:p><w:r><w:t>x</w:t><w:tab/><w:t>y</w:t></w:r></w:p>", "\ty", "Z", {"xZ"}},
        {"starting at a break", "<w:p><w:r><w:t>x</w:t><w:br/><w:t>y</w:t></w:r></w:p>", "\ny", "Z", {"xZ"}},
        {"field result read through, code left alone",
         "<w:p><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText>PAGE</w:instrText></w:r>"
         "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>" + run("", "PAGE 1") +
         "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p>",
         "page", "p", {"P 1"}},
        {"straight quotes find curly ones", para("他说“你好”，‘好’"), "\"你好\".'好'", "「再见」.「好」",
         {"他说「再见」，「好」"}},
        {"a curly quote finds only itself", para("“a” \"a\""), "“a”", "b", {"b \"a\""}},
        {"a tracked insertion is text", "<w:p>" + run("", "ab") + "<w:ins w:id=\"1\">" + run("", "cd") + "</w:ins></w:p>",
         "bc", "x", {"axd"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(replaced_body(c.body, c.find, c.replacement), c.expected) << c.what;
}

TEST(EngineText, NewTextTakesTheFirstRunsFormattingAndEmptiedRunsGo) {
    test::TempDir tmp;
    auto doc = tmp.path() / "d.docx";
    // "Hel" bold, "lo" italic, " world" underlined; the italic run is emptied by the match.
    const std::string body = "<w:p>" + run("<w:rPr><w:b/></w:rPr>", "Hel") + run("<w:rPr><w:i/></w:rPr>", "lo") +
                             run("<w:rPr><w:u/></w:rPr>", " world") + "</w:p>";
    test::write_docx(doc, DocxParts{body, "", "", {}});
    test::run_replace(tmp.path(), "hello w", "Bye W", "替换正文");
    std::string xml = test::part_xml(doc, kBody);
    EXPECT_NE(xml.find("<w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">Bye W</w:t></w:r>"),
              std::string::npos) << xml;
    EXPECT_EQ(xml.find("<w:i/>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<w:r><w:rPr><w:u/></w:rPr><w:t xml:space=\"preserve\">orld</w:t></w:r>"),
              std::string::npos) << xml;
}

TEST(EngineText, ARunHoldingMoreThanTheMatchStays) {
    test::TempDir tmp;
    auto doc = tmp.path() / "d.docx";
    const std::string body = "<w:p>" + run("", "ab") +
                             "<w:r><w:t>cd</w:t><w:footnoteReference w:id=\"1\"/></w:r></w:p>";
    test::write_docx(doc, DocxParts{body, "", "", {}});
    test::run_replace(tmp.path(), "bcd.q", ".q", "替换正文");
    std::string xml = test::part_xml(doc, kBody);
    EXPECT_NE(xml.find("<w:r><w:footnoteReference w:id=\"1\"/></w:r>"), std::string::npos) << xml;
    EXPECT_EQ(test::story_texts(doc, kBody), Texts{"a"});
}

TEST(EngineText, NewBlanksAreMarkedToBeKept) {
    test::TempDir tmp;
    auto doc = tmp.path() / "d.docx";
    test::write_docx(doc, DocxParts{"<w:p><w:r><w:t>a-b</w:t></w:r></w:p>", "", "", {}});
    test::run_replace(tmp.path(), "-", " ", "替换正文");
    EXPECT_NE(test::part_xml(doc, kBody).find("<w:t xml:space=\"preserve\">a b</w:t>"), std::string::npos);
}

TEST(EngineText, LaterPairsWorkOnEarlierPairsText) {
    EXPECT_EQ(replaced_body(para("a"), "a.b", "b.c"), Texts{"c"});
    // Empty pieces: an empty find changes nothing, an empty replacement deletes.
    EXPECT_EQ(replaced_body(para("xyz"), ".y", "Q."), Texts{"xz"});
}

}  // namespace
}  // namespace kestrane
