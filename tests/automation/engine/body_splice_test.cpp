// Replacing in the body by splicing edited paragraphs into the part's bytes must give the
// very document that editing the whole tree gives, and hand over to the tree whenever a
// paragraph read alone would not read as it does in place.
#include <gtest/gtest.h>

#include "docx/main_document.h"
#include "automation/engine/body_splice.h"
#include "automation/engine/main_index.h"
#include "automation/engine/part_serialise.h"
#include "automation/engine/story_replace.h"
#include "support/docx_inspect.h"
#include "support/docx_fixture.h"
#include "support/temp_dir.h"

namespace kestrane::engine {
namespace {

// The root declares the w, r and mc prefixes. r is used by the hyperlink case, and mc by the
// AlternateContent case.
const std::string kOpen = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:document xmlns:w=\"") +
                          test::kW +
                          "\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
                          " xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\">";

std::string document(const std::string& body) { return kOpen + "<w:body>" + body + "</w:body></w:document>"; }
// xml:space="preserve" keeps leading and trailing blanks in run text, such as " tail", part of the
// text.
std::string r(const std::string& text) { return "<w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>"; }
std::string p(const std::string& runs) { return "<w:p>" + runs + "</w:p>"; }
// The run carries a single field character of the given type: begin, separate or end.
std::string fld(const char* type) { return std::string("<w:r><w:fldChar w:fldCharType=\"") + type + "\"/></w:r>"; }

// The part as pugixml writes it, so that two documents compare by content, not by bytes.
std::string canonical(const std::string& xml) {
    docx::XmlPart part;
    EXPECT_TRUE(part.load_bytes(xml, kEditParseOptions)) << xml;
    std::string out;
    serialise_part(part.document(), out);
    return out;
}

// This is the reference result: the whole part is parsed, and replace_in_story edits the body tree
// before the part is serialised again.
std::string through_tree(const std::string& xml, const std::string& find, const std::string& replacement) {
    docx::XmlPart part;
    EXPECT_TRUE(part.load_bytes(xml, kEditParseOptions));
    docx::StoryReader reader;
    StorySearch search(find, false);
    replace_in_story(docx::body_of(part), reader, search, ReplacementText(replacement));
    std::string out;
    serialise_part(part.document(), out);
    return out;
}

// xml holds the spliced output only when something changed; otherwise it is the input unchanged.
struct Spliced {
    SpliceOutcome outcome;
    std::string xml;
};
// The index must be built and know byte positions before splicing. The splice writes into out,
// which is used only when the outcome is changed.
Spliced through_splice(const std::string& xml, const std::string& find, const std::string& replacement) {
    MainIndex index;
    EXPECT_TRUE(index.build(xml));
    EXPECT_TRUE(index.positions_known());
    BodySplicer splicer;
    StorySearch search(find, false);
    std::string out;
    SpliceOutcome outcome = splicer.replace(xml, index, search, ReplacementText(replacement), out);
    return {outcome, outcome == SpliceOutcome::changed ? out : xml};
}

TEST(BodySplice, GivesWhatTheWholeTreeGives) {
    struct Case {
        const char* what;
        std::string body;
        bool needs_tree = false;
    };
    // tc opens a table, a row and a cell. The nested case uses it twice and closes each level in
    // turn.
    const std::string tc = "<w:tbl><w:tblPr/><w:tr><w:tc><w:tcPr/>";
    const Case cases[] = {
        {"plain paragraphs", p(r("a KEY b")) + p(r("none")) + p(r("key and Key"))},
        {"across runs and a hyperlink",
         p("<w:r><w:rPr><w:b/></w:rPr><w:t>K</w:t></w:r>" + std::string("<w:hyperlink r:id=\"x\">") + r("EY") +
           "</w:hyperlink>" + r(" tail"))},
        {"nested table cells", tc + tc + p(r("inner KEY")) + "</w:tc></w:tr></w:tbl>" + p(r("KEY")) +
                                   "</w:tc></w:tr></w:tbl>" + p(r("after KEY"))},
        {"content control and custom XML",
         "<w:sdt><w:sdtContent>" + p(r("KEY")) + "</w:sdtContent></w:sdt><w:customXml w:element=\"e\">" +
             p("<w:sdt><w:sdtContent>" + r("in KEY") + "</w:sdtContent></w:sdt>") + "</w:customXml>"},
        {"first choice only", "<mc:AlternateContent><mc:Choice Requires=\"w14\">" + p(r("KEY")) +
                                  "</mc:Choice><mc:Fallback>" + p(r("KEY")) + "</mc:Fallback></mc:AlternateContent>"},
        {"namespaces declared below the root",
         "<w:tbl xmlns:x=\"" + std::string(test::kW) + "\"><w:tr><w:tc><x:p><x:r><x:t>KEY</x:t></x:r></x:p>" +
             "</w:tc></w:tr></w:tbl>"},
        {"a default namespace on the paragraph",
         "<p xmlns=\"" + std::string(test::kW) + "\"><r><t>KEY</t></r><r><tab/><t>KEY</t></r></p>"},
        {"references, CDATA, comments and instructions",
         p("<w:r><w:t>&amp;KEY&#x4E2D;</w:t></w:r><!-- note --><?pi x?><w:r><w:t><![CDATA[<KEY>]]></w:t></w:r>")},
        {"a text box inside a run is not text",
         p(r("KEY") + "<w:r><w:pict><w:txbxContent>" + p(r("box KEY")) + "</w:txbxContent></w:pict></w:r>")},
        {"a field within one paragraph",
         p(fld("begin") + "<w:r><w:instrText>KEY</w:instrText></w:r>" + fld("separate") + r("KEY") + fld("end"))},
        {"a field result spanning paragraphs",
         p(fld("begin") + "<w:r><w:instrText>TOC</w:instrText></w:r>" + fld("separate") + r("KEY 1")) +
             p(r("KEY 2")) + p(r("KEY 3") + fld("end"))},
        {"a field code spanning paragraphs",
         p(fld("begin") + "<w:r><w:instrText>KEY</w:instrText></w:r>") + p(r("code KEY") + fld("separate") + r("KEY")) +
             p(fld("end") + r("KEY")),
         true},
        {"self-closing and attribute values with markup characters",
         p("<w:pPr><w:pStyle w:val=\"a&gt;b\"/></w:pPr>" + std::string("<w:r><w:rPr><w:rFonts w:ascii='x/>y'/></w:rPr>") +
           "<w:t>KEY</w:t></w:r><w:r><w:br/></w:r>") + "<w:p/>"},
        {"the section break in a paragraph stays", p("<w:pPr><w:sectPr><w:pgSz w:w=\"1\"/></w:sectPr></w:pPr>" + r("KEY")) +
                                                        "<w:sectPr/>"},
    };
    // Each case is run twice, once through the whole tree and once through the splice, with find
    // "key" and replacement "New".
    for (const auto& c : cases) {
        const std::string xml = document(c.body);
        const std::string expected = through_tree(xml, "key", "New");
        // A case that the tree leaves unchanged would prove nothing about splicing, so the test
        // stops there.
        ASSERT_NE(canonical(expected), canonical(xml)) << c.what << ": the case must change something";
        Spliced spliced = through_splice(xml, "key", "New");
        // Only the field code spanning paragraphs is marked needs_tree; every other case must
        // splice to changed.
        EXPECT_EQ(spliced.outcome, c.needs_tree ? SpliceOutcome::needs_tree : SpliceOutcome::changed) << c.what;
        if (spliced.outcome == SpliceOutcome::changed) {
            EXPECT_EQ(canonical(spliced.xml), canonical(expected)) << c.what;
        }
    }
}

// Single quotes, blanks inside tags, a CRLF and &#233; would all be rewritten by the serialiser.
// Exact equality shows that only the edited paragraph was rewritten.
TEST(BodySplice, BytesOutsideTheEditedParagraphsStayAsTheyWere) {
    // Markup pugixml would write otherwise: single quotes, blanks in tags, a character reference.
    const std::string before = kOpen + "\r\n<w:body ><w:p w:rsidR='00A1'><w:r><w:t>same &#233;</w:t></w:r></w:p >";
    const std::string after = "<w:p><w:r><w:t>keep</w:t></w:r></w:p><w:sectPr ></w:sectPr></w:body></w:document>\r\n";
    const std::string xml = before + p(r("one KEY")) + after;
    Spliced spliced = through_splice(xml, "key", "two");
    ASSERT_EQ(spliced.outcome, SpliceOutcome::changed);
    // The match was "KEY" in capitals, so the replacement "two" is written as "TWO".
    EXPECT_EQ(spliced.xml, before + p(r("one TWO")) + after);  // the case of what was found
}

// The full replace run must fall back to the tree for this body. It reports no failed documents
// and writes what the tree gives.
TEST(BodySplice, TheEngineTurnsToTheTreeWhenAParagraphReadsOtherwiseAlone) {
    test::TempDir tmp;
    auto doc = tmp.path() / "d.docx";
    // The second paragraph starts inside a field's code, so alone it would read otherwise.
    const std::string body = p(fld("begin") + "<w:r><w:instrText>KEY</w:instrText></w:r>") +
                             p(r("code KEY") + fld("separate") + r("KEY")) + p(fld("end") + r("KEY"));
    test::write_docx(doc, test::DocxParts{body, "", "", {}});
    const std::string expected = through_tree(test::part_xml(doc, "word/document.xml"), "key", "New");
    auto result = test::run_replace(tmp.path(), "key", "New", "替换正文");
    EXPECT_EQ(result.notices, std::vector<std::string>{"文档已经替换完成^_^"});
    EXPECT_EQ(canonical(test::part_xml(doc, "word/document.xml")), canonical(expected));
    // The first paragraph holds only the field's start and code, so it reads as empty; the two
    // KEYs in field results and after the end become "New".
    EXPECT_EQ(test::story_texts(doc, "word/document.xml"), (std::vector<std::string>{"", "New", "New"}));
}

// A paragraph with no match, and an empty search string, both report unchanged, so the caller
// keeps the original bytes.
TEST(BodySplice, NoMatchLeavesTheBytesAlone) {
    const std::string xml = document(p(r("nothing here")));
    EXPECT_EQ(through_splice(xml, "key", "x").outcome, SpliceOutcome::unchanged);
    EXPECT_EQ(through_splice(xml, "", "x").outcome, SpliceOutcome::unchanged);
}

}  // namespace
}  // namespace kestrane::engine
