#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docx/body_scan.h"
#include "docx/package_parts.h"
#include "docx/xml/xml_scanner.h"

namespace kestrane::docx {
namespace {

const std::string kOpen =
    "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" "
    "xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\"><w:body>";
const std::string kClose = "</w:body></w:document>";

// Every call a sink gets, in order.
class Log : public StorySink {
public:
    std::string calls;
    void begin_paragraph(pugi::xml_node) override { calls += "[P"; }
    void segment(pugi::xml_node, SegmentKind kind, std::string_view text) override {
        calls += " " + std::to_string(static_cast<int>(kind)) + ":" + std::string(text);
    }
    void end_paragraph() override { calls += "]"; }
    void inline_element(pugi::xml_node, const QName& name, const AttributeLookup& attributes, bool in_run) override {
        calls += " <" + std::to_string(static_cast<int>(name.ns)) + std::string(name.local) + (in_run ? " r" : " p") +
                 " val=" + std::string(attributes.find(Ns::w, "val")) + ">";
    }
};

// Passes every call on to a BodyScan; offers the scanner its whole paragraphs only when
// told to, and counts the paragraphs read whole.
class Forward : public ScanHandler {
public:
    Forward(BodyScan& inner, bool offer) : inner_(inner), offer_(offer) {}
    int wholes = 0;

    Interest start(std::string_view name, const std::vector<RawAttribute>& attributes) override {
        Interest interest = inner_.start(name, attributes);
        follow();
        return interest;
    }
    void end() override {
        inner_.end();
        follow();
    }
    void text(std::string_view piece) override { inner_.text(piece); }
    void whole(std::span<const WholeEvent> events, std::span<const RawAttribute> attributes) override {
        ++wholes;
        inner_.whole(events, attributes);
    }

private:
    void follow() {
        if (offer_) whole_shape_ = inner_.whole_shape();
    }
    BodyScan& inner_;
    bool offer_;
};

struct Reading {
    bool ok;
    std::string calls;
    int wholes;
};

Reading read(const std::string& xml, bool offer) {
    Log sink;
    BodyScan scan;
    scan.reset(sink);
    Forward forward(scan, offer);
    XmlScanner scanner;
    const bool ok = bool(scanner.scan(xml, forward, kMaxXmlDepth));
    return {ok, sink.calls, forward.wholes};
}

// Read with whole paragraphs and element by element: the same acceptance and the same
// calls to the sink; returns how many paragraphs were read whole.
int wholes_reading_alike(const std::string& xml) {
    const Reading whole = read(xml, true), by_element = read(xml, false);
    EXPECT_EQ(by_element.wholes, 0);
    EXPECT_EQ(whole.ok, by_element.ok) << xml;
    EXPECT_EQ(whole.calls, by_element.calls) << xml;
    return whole.wholes;
}

TEST(BodyScan, ParagraphsReadWholeGiveWhatTheElementsGive) {
    struct Case {
        std::string body;
        int wholes;  // paragraphs read whole
    };
    const Case cases[] = {
        // Paragraph and run properties passed over, attributes, several runs.
        {"<w:p w14:paraId=\"1\" w:rsidR=\"2\"><w:pPr><w:jc w:val=\"both\"/><w:rPr><w:b/></w:rPr></w:pPr>"
         "<w:r w:rsidRPr=\"3\"><w:rPr><w:rFonts w:ascii='a>b' w:hAnsi=\"x\"/><w:b/></w:rPr><w:t>ab</w:t></w:r>"
         "<w:r><w:t xml:space=\"preserve\"> c </w:t><w:t>d</w:t></w:r></w:p>",
         1},
        // Empty and self-closing paragraphs, runs and texts; a blank text alone; text and
        // blanks between the elements.
        {"<w:p/><w:p></w:p><w:p><w:r/><w:r><w:t/></w:r><w:r><w:t></w:t><w:t> </w:t></w:r></w:p>"
         "<w:p>\n  <w:r>\n <w:t>x</w:t> y </w:r> z\n</w:p>",
         4},
        // Handed over: elements in the paragraph and in runs, tabs and breaks, content
        // passed over unseen.
        {"<w:p><w:proofErr w:type=\"spellStart\"/><w:bookmarkStart w:id=\"0\" w:name=\"b\"/>"
         "<w:r><w:t>a</w:t><w:tab/><w:br w:type=\"page\"/><w:sym w:val=\"F0\"/><w:lastRenderedPageBreak/>"
         "<w:drawing><w:inline><w:t>unseen</w:t></w:inline></w:drawing><w:t>b</w:t><w:cr/><w:ptab/></w:r>"
         "<w:r><w:instrText>not code</w:instrText></w:r><w:bookmarkEnd w:id=\"0\"/></w:p>",
         1},
        // Left to the element by element reading: references, line ends, markup and
        // elements inside a text, comments, kept containers, fields, other namespaces,
        // declarations.
        {"<w:p><w:r><w:t>a&amp;b&#x4E2D;</w:t></w:r></w:p><w:p><w:r><w:t>a\r\nb</w:t></w:r></w:p>"
         "<w:p><w:r><w:t>a<!--c-->b</w:t></w:r></w:p><w:p><w:r><w:t>a<w:x/>b</w:t></w:r></w:p>"
         "<w:p><w:r><w:t>a<![CDATA[b]]></w:t></w:r></w:p><w:p><!--c--><w:r><w:t>a</w:t></w:r></w:p>"
         "<w:p><w:hyperlink><w:r><w:t>link</w:t></w:r></w:hyperlink></w:p>"
         "<w:p><w:r><mc:AlternateContent><mc:Choice><w:t>c</w:t></mc:Choice></mc:AlternateContent></w:r></w:p>"
         "<w:p><w14:x/><w:r><w:t>a</w:t></w:r></w:p>"
         "<w:p><w:r xmlns:w=\"urn:other\"><w:t>other</w:t></w:r></w:p>"
         "<w:p><w:r><w:t xmlns:v=\"urn:v\">a</w:t></w:r></w:p>",
         0},
        // A field: its code is left out, across paragraphs; the one after it is whole again.
        {"<w:p><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText>PAGE</w:instrText></w:r></w:p>"
         "<w:p><w:r><w:t>code</w:t></w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>"
         "<w:r><w:t>result</w:t></w:r><w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p>"
         "<w:p><w:r><w:t>after</w:t></w:r></w:p>",
         1},
        // In tables and containers; properties of cells and tables.
        {"<w:tbl><w:tblPr/><w:tr><w:tc><w:tcPr/><w:p><w:r><w:t>cell</w:t></w:r></w:p></w:tc></w:tr></w:tbl>"
         "<w:sdt><w:sdtContent><w:p><w:r><w:t>sdt</w:t></w:r></w:p></w:sdtContent></w:sdt>",
         2},
    };
    for (const auto& c : cases) {
        const std::string xml = kOpen + c.body + kClose;
        EXPECT_EQ(wholes_reading_alike(xml), c.wholes) << xml;
        EXPECT_TRUE(read(xml, true).ok) << xml;
    }
    // A prefix other than "w", and none (a default namespace): the same either way.
    const std::string x = "<x:document xmlns:x=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
                          "<x:body><x:p><x:r><x:t>x</x:t></x:r></x:p></x:body></x:document>";
    EXPECT_EQ(wholes_reading_alike(x), 1);
    const std::string none = "<document xmlns=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
                             "<body><p><r><t>none</t></r></p></body></document>";
    EXPECT_EQ(wholes_reading_alike(none), 0);
    EXPECT_EQ(read(none, true).calls, "[P 0:none]");
}

TEST(BodyScan, DamageInsideAParagraphReadWholeIsFoundAlike) {
    const std::string cases[] = {
        "<w:p><w:r><w:rPr><w:b></w:rPr></w:r></w:p>",      // crossed inside passed-over content
        "<w:p><w:r><w:t>a</w:r></w:t></w:p>",              // crossed text
        "<w:p><w:r w:x=1><w:t>a</w:t></w:r></w:p>",        // unquoted value
        "<w:p><w:r><w:t>a</w:t></w:r></w:q>",              // wrong end tag
        "<w:p><w:r><w:t>a</w:t></w:r><w:proofErr w:a=\"></w:p>",  // unclosed value
        "<w:p><w:r><w:t>a</w:t><w:drawing><w:x></w:drawing></w:r></w:p>",
        "<w:p><w:r><w:t>a</w:t><!x></w:r></w:p>",          // a declaration
        "<w:p><w:r><w:t>open",                              // the text ends inside
    };
    for (const auto& body : cases) {
        const std::string xml = kOpen + body + kClose;
        wholes_reading_alike(xml);
        EXPECT_FALSE(read(xml, true).ok) << xml;
    }
}

TEST(BodyScan, ParagraphsReadWholeNearTheDepthLimitAlike) {
    // Containers nest the paragraph deeper and deeper; somewhere the limit is passed.
    bool accepted = false, refused = false;
    for (int depth = kMaxXmlDepth - 8; depth <= kMaxXmlDepth; ++depth) {
        std::string body;
        for (int i = 0; i < depth; ++i) body += "<w:sdt>";
        body += "<w:p><w:r><w:rPr><w:b><w:x/></w:b></w:rPr><w:t>deep</w:t></w:r></w:p>";
        for (int i = 0; i < depth; ++i) body += "</w:sdt>";
        const std::string xml = kOpen + body + kClose;
        wholes_reading_alike(xml);
        (read(xml, true).ok ? accepted : refused) = true;
    }
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(refused);
}

}  // namespace
}  // namespace kestrane::docx
