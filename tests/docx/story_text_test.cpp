#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docx/body_scan.h"
#include "docx/main_document.h"
#include "docx/paragraphs.h"
#include "docx/xml/xml_part.h"
#include "docx/xml/xml_scanner.h"

namespace kestrane::docx {
namespace {

constexpr const char* kTransitional = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr const char* kMc = "http://schemas.openxmlformats.org/markup-compatibility/2006";

// A main document whose body holds `body`, with the usual w and mc prefixes.
std::string document(const std::string& body) {
    return std::string("<w:document xmlns:w=\"") + kTransitional + "\" xmlns:mc=\"" + kMc +
           "\" xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\"><w:body>" + body +
           "</w:body></w:document>";
}

// Collects paragraph texts as the streaming scan gives them.
class TextCollector : public StorySink {
public:
    std::vector<std::string> texts;
    void begin_paragraph(pugi::xml_node) override { texts.emplace_back(); }
    void segment(pugi::xml_node, SegmentKind, std::string_view text) override { texts.back() += text; }
    void end_paragraph() override {}
};

std::vector<std::string> scanned_texts(const std::string& xml) {
    TextCollector sink;
    BodyScan scan;
    scan.reset(sink);
    XmlScanner scanner;
    EXPECT_TRUE(scanner.scan(xml, scan, kMaxXmlDepth));
    EXPECT_TRUE(scan.root_is_document());
    return sink.texts;
}

// The body's paragraph texts through the tree walk; the streaming scan must agree.
std::vector<std::string> texts_of(const std::string& xml) {
    XmlPart part;
    EXPECT_TRUE(part.load_bytes(xml));
    std::vector<std::string> out;
    for (const auto& p : story_paragraphs(body_of(part))) out.push_back(p.text);
    EXPECT_EQ(scanned_texts(xml), out) << "stream scan differs from the tree walk on " << xml;
    return out;
}

using Texts = std::vector<std::string>;

std::string run(const std::string& inner) { return "<w:r>" + inner + "</w:r>"; }
std::string t(const std::string& text) { return "<w:t xml:space=\"preserve\">" + text + "</w:t>"; }
std::string p(const std::string& inner) { return "<w:p>" + inner + "</w:p>"; }
std::string cell(const std::string& inner) { return "<w:tc><w:tcPr/>" + inner + "</w:tc>"; }

TEST(StoryText, WhichParagraphsAreListed) {
    struct Case { const char* rule; std::string body; Texts expected; };
    const std::string text_box =
        run("<mc:AlternateContent><mc:Choice Requires=\"wps\"><w:drawing><wps:txbx><w:txbxContent>" +
            p(run(t("boxed"))) + "</w:txbxContent></wps:txbx></w:drawing></mc:Choice><mc:Fallback><w:pict>"
            "<w:txbxContent>" + p(run(t("boxed"))) + "</w:txbxContent></w:pict></mc:Fallback></mc:AlternateContent>");
    const Case cases[] = {
        {"document order, empty paragraphs count", p(run(t("a"))) + "<w:p/>" + p(run(t("b"))) + "<w:sectPr/>",
         {"a", "", "b"}},
        {"table cells in row order",
         p(run(t("before"))) + "<w:tbl><w:tblPr/><w:tr>" + cell(p(run(t("1")))) + cell(p(run(t("2")))) +
             "</w:tr><w:tr>" + cell(p(run(t("3"))) + p(run(t("3b")))) + "</w:tr></w:tbl>" + p(run(t("after"))),
         {"before", "1", "2", "3", "3b", "after"}},
        {"nested table inside a cell",
         "<w:tbl><w:tr>" + cell(p(run(t("outer"))) + "<w:tbl><w:tr>" + cell(p(run(t("inner")))) +
             "</w:tr></w:tbl>" + p("")) + "</w:tr></w:tbl>",
         {"outer", "inner", ""}},
        {"content control, custom XML and tracked insertion at block level",
         "<w:sdt><w:sdtPr/><w:sdtContent>" + p(run(t("sdt"))) + "</w:sdtContent></w:sdt>"
         "<w:customXml w:element=\"x\">" + p(run(t("custom"))) + "</w:customXml>"
         "<w:ins w:id=\"1\">" + p(run(t("inserted"))) + "</w:ins>",
         {"sdt", "custom", "inserted"}},
        {"text box paragraphs are not listed and add no text", p(run(t("host")) + text_box), {"host"}},
        {"first mc:Choice at block level, mc:Fallback left out",
         "<mc:AlternateContent><mc:Choice Requires=\"w14\">" + p(run(t("choice"))) +
             "</mc:Choice><mc:Choice Requires=\"w15\">" + p(run(t("second choice"))) + "</mc:Choice><mc:Fallback>" +
             p(run(t("fallback"))) + "</mc:Fallback></mc:AlternateContent>",
         {"choice"}},
    };
    for (const auto& c : cases) EXPECT_EQ(texts_of(document(c.body)), c.expected) << c.rule;
}

TEST(StoryText, WhatAParagraphsTextHolds) {
    struct Case { const char* rule; std::string paragraph; std::string expected; };
    const Case cases[] = {
        {"runs joined, blanks kept exactly", run(t(" a ")) + run("<w:t> </w:t>") + run(t("b  c")), " a  b  c"},
        {"tab, ptab, br and cr", run(t("a") + "<w:tab/>" + t("b") + "<w:ptab w:relativeTo=\"margin\"/>" + t("c") +
                                     "<w:br/>" + t("d") + "<w:br w:type=\"page\"/><w:cr/>" + t("e")),
         "a\tb\tc\nd\n\ne"},
        {"hyperlink, simple field, smart tag, content control, bidi wrappers read through",
         run(t("1")) + "<w:hyperlink w:anchor=\"x\">" + run(t("2")) + "</w:hyperlink>" +
             "<w:fldSimple w:instr=\" PAGE \">" + run(t("3")) + "</w:fldSimple>" +
             "<w:smartTag w:element=\"date\">" + run(t("4")) + "</w:smartTag>" +
             "<w:sdt><w:sdtPr><w:alias w:val=\"x\"/></w:sdtPr><w:sdtContent>" + run(t("5")) +
             "</w:sdtContent></w:sdt><w:dir w:val=\"rtl\">" + run(t("6")) + "</w:dir>",
         "123456"},
        {"tracked insertion kept, deletion and move-away left out",
         run(t("keep ")) + "<w:ins w:id=\"1\">" + run(t("new ")) + "</w:ins><w:del w:id=\"2\">" +
             run("<w:delText>old </w:delText>") + "</w:del><w:moveFrom w:id=\"3\">" + run(t("moved ")) +
             "</w:moveFrom><w:moveTo w:id=\"4\">" + run(t("arrived")) + "</w:moveTo>",
         "keep new arrived"},
        {"complex field: code left out, result kept",
         run(t("Page ")) + run("<w:fldChar w:fldCharType=\"begin\"/>") + run("<w:instrText> PAGE </w:instrText>") +
             run(t("code text")) + run("<w:fldChar w:fldCharType=\"separate\"/>") + run(t("7")) +
             run("<w:fldChar w:fldCharType=\"end\"/>") + run(t(" of 9")),
         "Page 7 of 9"},
        {"nested field inside another field's code is part of the code",
         run("<w:fldChar w:fldCharType=\"begin\"/><w:instrText>IF </w:instrText>") +
             run("<w:fldChar w:fldCharType=\"begin\"/><w:instrText>MERGEFIELD x</w:instrText>") +
             run("<w:fldChar w:fldCharType=\"separate\"/>" + t("inner result")) +
             run("<w:fldChar w:fldCharType=\"end\"/><w:instrText> = 1 \"y\"</w:instrText>") +
             run("<w:fldChar w:fldCharType=\"separate\"/>" + t("outer result")) +
             run("<w:fldChar w:fldCharType=\"end\"/>" + t("!")),
         "outer result!"},
        {"escaped characters and CDATA", run(t("a &amp; b &lt;c&gt;")) + run("<w:t><![CDATA[<d>]]></w:t>"),
         "a & b <c><d>"},
        {"properties, bookmarks and drawings give no text",
         "<w:pPr><w:rPr><w:t>not text</w:t></w:rPr></w:pPr><w:bookmarkStart w:id=\"0\" w:name=\"b\"/>" +
             run("<w:rPr><w:b/></w:rPr>" + t("x") + "<w:drawing><w:t>no</w:t></w:drawing>"),
         "x"},
    };
    for (const auto& c : cases) EXPECT_EQ(texts_of(document(p(c.paragraph))), Texts{c.expected}) << c.rule;
}

TEST(StoryText, FieldResultMaySpanParagraphs) {
    // A table of contents: one field whose result is several paragraphs.
    const std::string body =
        p(run("<w:fldChar w:fldCharType=\"begin\"/>") + run("<w:instrText>TOC \\o</w:instrText>") +
          run("<w:fldChar w:fldCharType=\"separate\"/>") + run(t("Entry one"))) +
        p(run(t("Entry two")) + run("<w:fldChar w:fldCharType=\"end\"/>")) + p(run(t("after")));
    EXPECT_EQ(texts_of(document(body)), (Texts{"Entry one", "Entry two", "after"}));
}

TEST(StoryText, NamespacesResolvedByUriNotPrefix) {
    const std::string strict = "http://purl.oclc.org/ooxml/wordprocessingml/main";
    const std::string cases[] = {
        // An unusual prefix.
        std::string("<x:document xmlns:x=\"") + kTransitional + "\"><x:body><x:p><x:r><x:t>one</x:t><x:tab/>"
            "</x:r></x:p></x:body></x:document>",
        // The strict namespace.
        "<w:document xmlns:w=\"" + strict + "\"><w:body><w:p><w:r><w:t>one</w:t><w:tab/></w:r></w:p></w:body></w:document>",
        // A default namespace, and a prefix declared only on the paragraph.
        std::string("<document xmlns=\"") + kTransitional + "\"><body><q:p xmlns:q=\"" + kTransitional +
            "\"><q:r><q:t>one</q:t><tab/></q:r></q:p></body></document>",
    };
    for (const auto& xml : cases) EXPECT_EQ(texts_of(xml), Texts{"one\t"}) << xml;

    // The "w" prefix bound to a foreign namespace names nothing we read.
    const std::string foreign = std::string("<d:document xmlns:d=\"") + kTransitional +
        "\" xmlns:w=\"urn:other\"><d:body><d:p><w:r><w:t>no</w:t></w:r><d:r><d:t>yes</d:t></d:r></d:p>"
        "<w:p><w:r><w:t>not a paragraph</w:t></w:r></w:p></d:body></d:document>";
    EXPECT_EQ(texts_of(foreign), Texts{"yes"});
}

TEST(StoryText, SegmentsLocateEachPieceOfTheText) {
    XmlPart part;
    ASSERT_TRUE(part.load_bytes(document(p(run(t("ab") + "<w:tab/>") + "<w:hyperlink>" + run(t("cd") + "<w:br/>") +
                                           "</w:hyperlink>" + run("<w:t/>" + t("e"))))));
    auto paragraphs = story_paragraphs(body_of(part));
    ASSERT_EQ(paragraphs.size(), 1u);
    const Paragraph& para = paragraphs[0];
    EXPECT_EQ(para.text, "ab\tcd\ne");
    EXPECT_STREQ(para.element.name(), "w:p");
    struct Expect { SegmentKind kind; std::size_t offset, length; const char* owner; };
    const Expect expected[] = {
        {SegmentKind::text, 0, 2, "w:t"}, {SegmentKind::tab, 2, 1, "w:tab"}, {SegmentKind::text, 3, 2, "w:t"},
        {SegmentKind::line_break, 5, 1, "w:br"}, {SegmentKind::text, 6, 1, "w:t"},
    };
    ASSERT_EQ(para.segments.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const Segment& s = para.segments[i];
        EXPECT_EQ(s.kind, expected[i].kind) << i;
        EXPECT_EQ(s.offset, expected[i].offset) << i;
        EXPECT_EQ(s.length, expected[i].length) << i;
        // Text segments point at the text node inside the w:t; the others at the element.
        pugi::xml_node owner = s.kind == SegmentKind::text ? s.node.parent() : s.node;
        EXPECT_STREQ(owner.name(), expected[i].owner) << i;
        if (s.kind == SegmentKind::text) {
            EXPECT_EQ(std::string(s.node.value()), para.text.substr(s.offset, s.length)) << i;
        }
    }
}

}  // namespace
}  // namespace kestrane::docx
