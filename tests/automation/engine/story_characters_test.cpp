// Characters that carry no text but stand in the story (symbols, special hyphens, note
// references, pictures, comment references, math...) are positions replacement never
// matches across unless the find text names them; markup that holds no character is
// matched across. Nothing is ever reordered or lost.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "docx/main_document.h"
#include "docx/xml/xml_part.h"
#include "automation/engine/main_index.h"
#include "automation/engine/match_paragraph.h"
#include "automation/engine/part_serialise.h"
#include "support/docx_fixture.h"
#include "support/docx_inspect.h"
#include "support/temp_dir.h"

namespace kestrane {
namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

constexpr const char* kBody = "word/document.xml";
constexpr const char* kHeader = "word/header1.xml";
constexpr const char* kMath = "http://schemas.openxmlformats.org/officeDocument/2006/math";
constexpr const char* kMc = "http://schemas.openxmlformats.org/markup-compatibility/2006";

std::string r(const std::string& inner) { return "<w:r>" + inner + "</w:r>"; }
std::string t(const std::string& text) { return "<w:t>" + text + "</w:t>"; }

std::string file_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Run-level elements that stand for one character each, and markup of each level that
// holds none.
struct Element {
    const char* what;
    std::string xml;  // a run child, unless in_paragraph
    bool in_paragraph = false;
};

const Element kCharacters[] = {
    {"a symbol", "<w:sym w:font=\"Wingdings\" w:char=\"F04A\"/>"},
    {"a non-breaking hyphen", "<w:noBreakHyphen/>"},
    {"an optional hyphen", "<w:softHyphen/>"},
    {"a footnote reference", "<w:footnoteReference w:id=\"1\"/>"},
    {"an endnote reference", "<w:endnoteReference w:id=\"1\"/>"},
    {"a footnote's own mark", "<w:footnoteRef/>"},
    {"a comment reference", "<w:commentReference w:id=\"0\"/>"},
    {"an inline picture", "<w:drawing><wp:inline xmlns:wp=\"x\"><wp:extent cx=\"1\" cy=\"1\"/></wp:inline></w:drawing>"},
    {"a VML picture", "<w:pict><v:shape xmlns:v=\"urn:schemas-microsoft-com:vml\"/></w:pict>"},
    {"an embedded object", "<w:object/>"},
    {"a picture in alternate content",
     std::string("<mc:AlternateContent xmlns:mc=\"") + kMc + "\"><mc:Choice Requires=\"wps\"><w:drawing/></mc:Choice>"
     "<mc:Fallback><w:pict/></mc:Fallback></mc:AlternateContent>"},
    {"ruby text", "<w:ruby><w:rubyBase><w:r><w:t>x</w:t></w:r></w:rubyBase></w:ruby>"},
    {"a page number", "<w:pgNum/>"},
    {"a tab", "<w:tab/>"},
    {"a line break", "<w:br/>"},
    {"a page break", "<w:br w:type=\"page\"/>"},
    {"a math zone", std::string("<m:oMath xmlns:m=\"") + kMath + "\"><m:r><m:t>x</m:t></m:r></m:oMath>", true},
};

const Element kNoCharacters[] = {
    {"a run boundary", ""},
    {"run properties in a run of their own", "<w:rPr><w:b/></w:rPr>"},
    {"a rendered page break", "<w:lastRenderedPageBreak/>"},
    {"a bookmark", "<w:bookmarkStart w:id=\"0\" w:name=\"m\"/><w:bookmarkEnd w:id=\"0\"/>", true},
    {"a proofing mark", "<w:proofErr w:type=\"spellStart\"/>", true},
    {"a comment range", "<w:commentRangeStart w:id=\"0\"/><w:commentRangeEnd w:id=\"0\"/>", true},
    {"a permission range", "<w:permStart w:id=\"0\" w:edGrp=\"everyone\"/><w:permEnd w:id=\"0\"/>", true},
    {"a tracked deletion", "<w:del w:id=\"5\" w:author=\"x\"><w:r><w:delText>gone</w:delText></w:r></w:del>", true},
};

// "a", the element, "b": in runs of their own, or the element inside the run of "a".
std::string paragraph(const Element& e, bool same_run) {
    if (e.in_paragraph) return "<w:p>" + r(t("a")) + e.xml + r(t("b")) + "</w:p>";
    if (same_run) return "<w:p>" + r(t("a") + e.xml + t("b")) + "</w:p>";
    return "<w:p>" + r(t("a")) + r(e.xml) + r(t("b")) + "</w:p>";
}

struct Outcome {
    bool untouched;  // the file byte for byte as it was
    Texts texts;
    std::string xml;
    std::string pane;
};

// The paragraph in the body or in the header, replaced there.
Outcome replaced(const std::string& p, bool header, const std::string& find, const std::string& with) {
    test::TempDir tmp;
    auto doc = tmp.path() / "d.docx";
    test::write_docx(doc, header ? test::DocxParts{test::para("x"), p, "", {}} : test::DocxParts{p, "", "", {}});
    const std::string before = file_bytes(doc);
    auto result = test::run_replace(tmp.path(), find, with, header ? "替换页眉" : "替换正文");
    const char* part = header ? kHeader : kBody;
    return {file_bytes(doc) == before, test::story_texts(doc, part), test::part_xml(doc, part), result.pane};
}

TEST(StoryCharacters, NoMatchAcrossACharacterTheFindTextDoesNotName) {
    for (const auto& e : kCharacters)
        for (bool header : {false, true})
            for (bool same_run : {false, true}) {
                Outcome o = replaced(paragraph(e, same_run), header, "ab", "Z");
                EXPECT_TRUE(o.untouched) << e.what << (header ? " in the header" : " in the body")
                                         << (same_run ? ", same run" : "") << "\n" << o.xml;
            }
}

TEST(StoryCharacters, MatchesAcrossMarkupThatHoldsNoCharacter) {
    for (const auto& e : kNoCharacters)
        for (bool header : {false, true}) {
            Outcome o = replaced(paragraph(e, false), header, "ab", "Z");
            EXPECT_EQ(o.texts, Texts{"Z"}) << e.what << "\n" << o.xml;
            // The markup between stays.
            if (!e.xml.empty()) {
                EXPECT_NE(o.xml.find(e.xml), std::string::npos) << e.what << "\n" << o.xml;
            }
        }
}

TEST(StoryCharacters, ACodeThatNamesTheCharacterMatchesIt) {
    struct Case {
        const char* what;
        std::string element;  // between "a" and "b" in one run
        std::string find;
        bool matches;
    };
    const Case cases[] = {
        {"any character, a symbol", "<w:sym w:font=\"Symbol\" w:char=\"F061\"/>", "a^?b", true},
        {"any character, a non-breaking hyphen", "<w:noBreakHyphen/>", "a^?b", true},
        {"any character, not a footnote reference", "<w:footnoteReference w:id=\"1\"/>", "a^?b", false},
        {"any character, not a picture", "<w:drawing/>", "a^?b", false},
        {"any character, not a page break", "<w:br w:type=\"page\"/>", "a^?b", false},
        {"non-breaking hyphen", "<w:noBreakHyphen/>", "a^~b", true},
        {"non-breaking hyphen, not an optional one", "<w:softHyphen/>", "a^~b", false},
        {"optional hyphen", "<w:softHyphen/>", "a^-b", true},
        {"tab", "<w:ptab w:relativeTo=\"margin\" w:alignment=\"right\" w:leader=\"none\"/>", "a^tb", true},
        {"manual line break", "<w:br/>", "a^lb", true},
        {"manual line break, a carriage return", "<w:cr/>", "a^lb", true},
        {"manual line break, not a column break", "<w:br w:type=\"column\"/>", "a^lb", false},
        {"a typed line feed, a page break", "<w:br w:type=\"page\"/>", "a\nb", true},
    };
    for (const auto& c : cases)
        for (bool header : {false, true}) {
            const std::string p = "<w:p>" + r(t("a") + c.element + t("b")) + "</w:p>";
            Outcome o = replaced(p, header, c.find, "Z");
            if (c.matches) {
                EXPECT_EQ(o.texts, Texts{"Z"}) << c.what;
                EXPECT_EQ(o.xml.find(c.element), std::string::npos) << c.what << ": the character is replaced too";
            } else {
                EXPECT_TRUE(o.untouched) << c.what << "\n" << o.xml;
            }
        }
}

TEST(StoryCharacters, AMatchBesideACharacterLeavesItInPlace) {
    // "xab" + symbol + "aby": both matches go, the symbol stays between their replacements.
    const std::string sym = "<w:sym w:font=\"Symbol\" w:char=\"F061\"/>";
    for (bool header : {false, true}) {
        Outcome o = replaced("<w:p>" + r(t("xab") + sym + t("aby")) + "</w:p>", header, "ab", "Z");
        EXPECT_NE(o.xml.find("<w:t>xZ</w:t>" + sym + "<w:t>Zy</w:t>"), std::string::npos) << o.xml;
    }
}

// The streaming index of a main part and the tree walk give the same match text.
TEST(StoryCharacters, StreamAndTreeAgree) {
    std::string body;
    for (const auto& e : kCharacters) body += paragraph(e, true) + paragraph(e, false);
    for (const auto& e : kNoCharacters) body += paragraph(e, false);
    const std::string xml = std::string("<w:document xmlns:w=\"") + test::kW + "\"><w:body>" + body +
                            "</w:body></w:document>";
    engine::MainIndex index;
    ASSERT_TRUE(index.build(xml));
    docx::XmlPart part;
    ASSERT_TRUE(part.load_bytes(xml, engine::kEditParseOptions));
    docx::StoryReader reader;
    auto tree = engine::match_paragraphs(docx::body_of(part), reader);
    ASSERT_EQ(tree.size(), index.paragraphs().size());
    for (std::size_t i = 0; i < tree.size(); ++i)
        EXPECT_EQ(std::string(index.text(index.paragraphs()[i])), tree[i].text) << "paragraph " << i;
    // Each character is one position between "a" and "b"; markup none.
    for (std::size_t i = 0; i < 2 * std::size(kCharacters); ++i) EXPECT_EQ(tree[i].text.size(), 3u) << i;
    for (std::size_t i = 2 * std::size(kCharacters); i < tree.size(); ++i) EXPECT_EQ(tree[i].text, "ab") << i;
}

}  // namespace
}  // namespace kestrane
