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

const std::string kOpen = "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>";
const std::string kClose = "</w:body></w:document>";

class Texts : public StorySink {
public:
    std::vector<std::string> texts;
    void begin_paragraph(pugi::xml_node) override { texts.emplace_back(); }
    void segment(pugi::xml_node, SegmentKind, std::string_view text) override { texts.back() += text; }
    void end_paragraph() override {}
};

// Both readings of one part: whether each accepted it, and the texts.
struct Both {
    bool tree_ok, scan_ok;
    std::vector<std::string> tree, scan;
};

Both read_both(const std::string& xml) {
    Both out{};
    XmlPart part;
    out.tree_ok = bool(part.load_bytes(xml));
    if (out.tree_ok)
        for (const auto& p : story_paragraphs(body_of(part))) out.tree.push_back(p.text);
    Texts sink;
    BodyScan scan;
    scan.reset(sink);
    XmlScanner scanner;
    out.scan_ok = bool(scanner.scan(xml, scan, kMaxXmlDepth));
    out.scan = sink.texts;
    return out;
}

TEST(XmlScanner, ReadsCharacterDataAsTheTreeParserDoes) {
    const std::string cases[] = {
        // Declaration, comments and processing instructions.
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
            "<!-- c -->" + kOpen + "<?pi x?><w:p><w:r><w:t>a<!-- > -->b</w:t></w:r></w:p>" + kClose,
        // References and line ends, in text and CDATA.
        kOpen + "<w:p><w:r><w:t>&lt;&gt;&amp;&apos;&quot;&#65;&#x4e2d;&#x1F600; a\r\nb\rc</w:t>"
            "<w:t><![CDATA[x\r\n&amp;]]></w:t></w:r></w:p>" + kClose,
        // Whitespace-only text: kept alone, dropped beside other character data or elements.
        kOpen + "<w:p><w:r><w:t> </w:t><w:t>\t\n</w:t><w:t> <![CDATA[c]]></w:t><w:t> <!--c-->x</w:t>"
            "<w:t><!--c--> </w:t><w:t> <w:x/></w:t><w:t>a<w:x>inner</w:x>b</w:t></w:r></w:p>" + kClose,
        // Quotes and ">" inside attribute values, single quotes, blanks around "=".
        kOpen + "<w:p w:a='x>y' w:b = \"/>\"><w:pPr><w:x w:v=\"a>b\"/></w:pPr><w:r><w:t xml:space = 'preserve'>"
            "ok</w:t></w:r></w:p>" + kClose,
        // A UTF-8 byte order mark.
        "\xEF\xBB\xBF" + kOpen + "<w:p><w:r><w:t>bom</w:t></w:r></w:p>" + kClose,
    };
    for (const auto& xml : cases) {
        Both b = read_both(xml);
        EXPECT_TRUE(b.tree_ok) << xml;
        EXPECT_TRUE(b.scan_ok) << xml;
        EXPECT_EQ(b.scan, b.tree) << xml;
        EXPECT_FALSE(b.scan.empty()) << xml;
    }
}

TEST(XmlScanner, MalformedOrTooDeepIsDamaged) {
    std::string deep = kOpen;
    for (int i = 0; i < kMaxXmlDepth; ++i) deep += "<w:x>";
    for (int i = 0; i < kMaxXmlDepth; ++i) deep += "</w:x>";
    deep += kClose;
    const std::string cases[] = {
        kOpen + "<w:p><w:r><w:t>a</w:r></w:t></w:p>" + kClose,   // crossed tags
        kOpen + "<w:p>" + kClose,                                 // unclosed
        kOpen + "<w:p></w:p>",                                    // truncated
        kOpen + "<w:p w:a=x/>" + kClose,                          // unquoted value
        kOpen + "<w:p w:a=\"x/>" + kClose,                        // unterminated value
        kOpen + "<!-- never closed" + kClose,
        kOpen + "<w:p><w:r><w:t><![CDATA[x</w:t></w:r></w:p>" + kClose,
        "",
        "just text",
        deep,
    };
    for (const auto& xml : cases) {
        Both b = read_both(xml);
        EXPECT_FALSE(b.scan_ok) << xml.substr(0, 200);
        EXPECT_FALSE(b.tree_ok) << xml.substr(0, 200);
    }
}

// A part may declare no entities, so only the predefined references and character
// references can stand in it; anything else is damaged, wherever it stands, rather than
// kept as text.
TEST(XmlScanner, DocumentTypesAndOtherEntityReferencesAreDamaged) {
    const std::string para = "<w:p><w:r><w:t>a</w:t></w:r></w:p>";
    const std::string damaged[] = {
        "<!DOCTYPE w:document>" + kOpen + para + kClose,
        "<?xml version=\"1.0\"?><!DOCTYPE w:document [<!ENTITY e \"x\">]>" + kOpen +
            "<w:p><w:r><w:t>&e;</w:t></w:r></w:p>" + kClose,
        kOpen + "<w:p><w:r><w:t>a&nope;b</w:t></w:r></w:p>" + kClose,          // in text read
        kOpen + "<w:p><w:pPr><w:x>&nope;</w:x></w:pPr>" + para + "</w:p>" + kClose,  // in skipped text
        kOpen + "<w:p w:a=\"&nope;\">" + para + "</w:p>" + kClose,            // in a value
        kOpen + "<w:p><w:r><w:t>a & b</w:t></w:r></w:p>" + kClose,             // a bare ampersand
        kOpen + "<w:p><w:r><w:t>&amp</w:t></w:r></w:p>" + kClose,              // never ended
        kOpen + "<w:p><w:r><w:t>&#xZZ;&#;&#x;</w:t></w:r></w:p>" + kClose,     // no character
        kOpen + "<w:p><w:r><w:t>&#0;</w:t></w:r></w:p>" + kClose,              // not one XML allows
        kOpen + "<w:p><w:r><w:t>&#xD800;</w:t></w:r></w:p>" + kClose,
        kOpen + "<w:p><w:r><w:t>&#x110000;</w:t></w:r></w:p>" + kClose,
        kOpen + para + "<!-- &amp; --><w:p><w:r><w:t>&Amp;</w:t></w:r></w:p>" + kClose,
    };
    for (const auto& xml : damaged) {
        Both b = read_both(xml);
        EXPECT_FALSE(b.scan_ok) << xml;
        EXPECT_FALSE(b.tree_ok) << xml;
    }

    // Where an ampersand is no reference at all, it may stand alone.
    const std::string literal =
        kOpen + "<!-- & &nope; --><?pi & &x;?><w:p><w:r><w:t><![CDATA[&nope; & ]]>&#x41;&#66;&#x10FFFF;</w:t></w:r></w:p>" +
        kClose;
    Both b = read_both(literal);
    EXPECT_TRUE(b.scan_ok);
    EXPECT_TRUE(b.tree_ok);
    EXPECT_EQ(b.scan, std::vector<std::string>{"&nope; & AB\xF4\x8F\xBF\xBF"});
    EXPECT_EQ(b.scan, b.tree);
}

// A part in another encoding goes to the tree parser alone, with the same rule.
TEST(XmlScanner, TheRuleHoldsForPartsInUtf16) {
    auto utf16 = [](const std::string& ascii) {
        std::string out = "\xFF\xFE";
        for (char c : ascii) out += std::string{c, '\0'};
        return out;
    };
    const std::string body = "<w:p><w:r><w:t>x</w:t></w:r></w:p>";
    for (const auto& [xml, ok] : std::vector<std::pair<std::string, bool>>{
             {kOpen + body + kClose, true},
             {kOpen + "<w:p><w:r><w:t>&amp;&#x41;<![CDATA[&c;]]></w:t></w:r></w:p>" + kClose, true},
             {kOpen + "<w:p><w:r><w:t>&nope;</w:t></w:r></w:p>" + kClose, false},
             {kOpen + "<w:p w:a=\"&nope;\">" + body + "</w:p>" + kClose, false},
             {"<!DOCTYPE w:document>" + kOpen + body + kClose, false},
         }) {
        XmlPart part;
        EXPECT_EQ(bool(part.load_bytes(utf16(xml))), ok) << xml;
    }
}

// Eight bytes are looked at together: put the character that matters at every offset
// from the start of the text or tag, so that each lands in each position of a block.
TEST(XmlScanner, ReferencesAndLineEndsAtEveryOffsetAreDecoded) {
    for (std::size_t k = 0; k < 17; ++k) {
        const std::string pad(k, 'x');
        for (const char* special : {"&amp;", "&#x4e2d;", "\r\n", "\r", "<!--c-->", "<![CDATA[&]]>"}) {
            std::string xml = kOpen + "<w:p><w:r><w:t>" + pad + special + "yy</w:t></w:r></w:p>" + kClose;
            Both b = read_both(xml);
            ASSERT_TRUE(b.tree_ok && b.scan_ok) << xml;
            EXPECT_EQ(b.scan, b.tree) << xml;
        }
    }
}

TEST(XmlScanner, TagsPassedOverUnseenEndWhereTheTreeParserSaysAtEveryOffset) {
    for (std::size_t k = 0; k < 17; ++k) {
        const std::string pad(k, 'v');
        const std::string tags[] = {
            "<w:x w:a=\"" + pad + ">\"/>",                   // ">" inside a value
            "<w:x w:a='" + pad + "\"' w:b=\"" + pad + ">\"/>",  // quotes of both kinds
            "<w:x w:a=\"" + pad + "\" w:b='>'/>",
            "<w:x" + std::string(k, ' ') + "/>",
            "<w:x w:a=\"" + pad + "\"><w:x w:b=\"/>\"/></w:x>",  // nested, same name
        };
        for (const auto& tag : tags) {
            // In a skipped element, and among the text of a w:t.
            std::string xml = kOpen + "<w:p><w:pPr>" + tag + "</w:pPr><w:r><w:t>a" + tag + "b</w:t></w:r></w:p>" +
                              kClose;
            Both b = read_both(xml);
            ASSERT_TRUE(b.tree_ok && b.scan_ok) << xml;
            EXPECT_EQ(b.scan, b.tree) << xml;
        }
    }
}

// The scanner finds quotes and ">" by masks of 64 bytes, kept for 2,048 bytes at a time:
// shift every construct across those edges (and with it the end of the text), with
// Chinese text in values and character data so that multibyte characters straddle them.
TEST(XmlScanner, ConstructsAcrossMaskBlocksReadAsTheTreeParserDoes) {
    const std::string han = "\xE4\xB8\xAD\xE6\x96\x87";  // two characters of three bytes
    const std::string runs[] = {
        "<w:r><w:t>" + han + "a" + han + "</w:t></w:r>",
        "<w:r w:rsidR=\"" + han + "&amp;>'\"><w:rPr><w:rFonts w:ascii='" + han + "\">' w:h=\"'\"/></w:rPr>"
            "<w:t xml:space=\"preserve\"> " + han + " </w:t></w:r>",
        "<w:r><w:t>a&lt;&#x4e2d;<![CDATA[" + han + "]]>b<!-- \" ' > -->c<?pi > ' \" ?>d\r\ne</w:t></w:r>",
        "<w:proofErr w:type=\"spellStart\"/><w:r><w:t>x</w:t></w:r><w:r><w:tab/><w:t>y</w:t></w:r>",
    };
    for (std::size_t shift = 0; shift <= 130; ++shift) {
        for (const auto& one : runs) {
            // Runs enough to pass through three windows, so that every block holds tags.
            std::string run;
            while (run.size() < 5000) run += one;
            // The shift in a skipped value before the run, then in the text of a run.
            std::string xml = kOpen + "<w:p><w:pPr><w:jc w:val=\"" + std::string(shift, 'v') + "\"/></w:pPr>" + run +
                              "</w:p><w:p><w:r><w:t>" + std::string(shift, 't') + "</w:t></w:r>" + run + "</w:p>" +
                              kClose + std::string(shift % 67, ' ');
            Both b = read_both(xml);
            ASSERT_TRUE(b.tree_ok && b.scan_ok) << shift << ": " << xml;
            ASSERT_EQ(b.scan, b.tree) << shift << ": " << xml;
        }
        // Damaged where the text ends, whatever its length: an unterminated value or tag.
        for (const std::string& tail : {std::string("<w:x w:a=\"1"), std::string("<w:x w:a='1\">"),
                                         std::string("<w:x w:a=\"1\""), std::string("<w:x")}) {
            std::string xml = kOpen + "<w:p><w:pPr><w:jc w:val=\"" + std::string(shift, 'v') + "\"/>" + tail;
            Both b = read_both(xml);
            EXPECT_FALSE(b.scan_ok) << shift << ": " << xml;
            EXPECT_FALSE(b.tree_ok) << shift << ": " << xml;
        }
    }
}

TEST(XmlScanner, SkippedContentEndsOnlyAtItsOwnEndTag) {
    // End tags inside comments, CDATA and processing instructions close nothing.
    std::string xml = kOpen + "<w:p><w:pPr><!-- </w:pPr> --><![CDATA[</w:pPr>]]><?pi </w:pPr>?>"
                              "<w:rPr><w:rPr/></w:rPr></w:pPr><w:r><w:t>kept</w:t></w:r></w:p>" + kClose;
    Both b = read_both(xml);
    ASSERT_TRUE(b.tree_ok && b.scan_ok);
    EXPECT_EQ(b.scan, std::vector<std::string>{"kept"});
    EXPECT_EQ(b.scan, b.tree);

    const std::string damaged[] = {
        kOpen + "<w:p><w:pPr><w:x></w:y></w:pPr></w:p>" + kClose,              // crossed, unseen
        kOpen + "<w:p><w:pPr><w:x w:a=\"1></w:pPr></w:p>" + kClose,           // value never closed
        kOpen + "<w:p><w:pPr><w:x w:a=\"1\"" + std::string(1, '\0') + "/></w:pPr></w:p>" + kClose,
        kOpen + "<w:p><w:r><w:t>a<w:x>b</w:t></w:r></w:p>" + kClose,          // unclosed in text
    };
    for (const auto& bad : damaged) {
        Both d = read_both(bad);
        EXPECT_FALSE(d.scan_ok) << bad;
        EXPECT_FALSE(d.tree_ok) << bad;
    }
}

TEST(XmlScanner, OneScannerReadsPartAfterPartAsIfNew) {
    // What an earlier part declared must not carry over, even when its scan broke off
    // inside it: in the last part "w" names nothing.
    const std::string whole = kOpen + "<w:p><w:r><w:t>one</w:t></w:r></w:p>" + kClose;
    const std::string broken = kOpen + "<w:p><w:r><w:t>two</w:t></w:r>";
    const std::string second = "<w:document><w:body><w:p><w:r><w:t>three</w:t></w:r></w:p></w:body></w:document>";
    XmlScanner scanner;
    BodyScan scan;
    Texts sink;
    scan.reset(sink);
    ASSERT_TRUE(scanner.scan(whole, scan, kMaxXmlDepth));
    EXPECT_TRUE(scan.root_is_document());
    scan.reset(sink);
    EXPECT_FALSE(scanner.scan(broken, scan, kMaxXmlDepth));
    scan.reset(sink);
    ASSERT_TRUE(scanner.scan(second, scan, kMaxXmlDepth));
    EXPECT_FALSE(scan.root_is_document());
    EXPECT_EQ(sink.texts, (std::vector<std::string>{"one", "two"}));

    XmlPart part;
    ASSERT_TRUE(part.load_bytes(second));
    EXPECT_FALSE(root_is_document(part));
}

// The tree parser takes a second element after the root without complaint, and keeps the
// first as the document: so does the scan, whatever the later one holds.
TEST(XmlScanner, OnlyTheFirstTopLevelElementIsTheDocument) {
    const std::string para = "<w:p><w:r><w:t>later</w:t></w:r></w:p>";
    const std::string ns = " xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";
    const std::string cases[] = {
        "<w:document" + ns + "/>" + kOpen + para + kClose,
        "<w:document" + ns + "><w:body/></w:document><!-- c -->" + kOpen + para + kClose,
        "<x/>" + kOpen + para + kClose,
        kOpen + "<w:p><w:r><w:t>first</w:t></w:r></w:p>" + kClose + "<w:x>" + para + "</w:x>",
    };
    for (const auto& xml : cases) {
        XmlPart part;
        ASSERT_TRUE(part.load_bytes(xml)) << xml;
        std::vector<std::string> tree;
        for (const auto& p : story_paragraphs(body_of(part))) tree.push_back(p.text);
        Texts sink;
        BodyScan scan;
        scan.reset(sink);
        XmlScanner scanner;
        ASSERT_TRUE(scanner.scan(xml, scan, kMaxXmlDepth)) << xml;
        EXPECT_EQ(scan.root_is_document(), root_is_document(part)) << xml;
        EXPECT_EQ(sink.texts, tree) << xml;
    }
}

// A name with an empty prefix (":fldCharType") is not the unprefixed name: both readers
// take it for the default namespace's, so a field begun that way is no field for either.
TEST(XmlScanner, AnAttributeWithAnEmptyPrefixIsReadAsTheTreeReadsIt) {
    const std::string xml = kOpen +
        "<w:p><w:r><w:fldChar\n:fldCharType=\"begin\"/></w:r></w:p>"
        "<w:tbl><w:p><w:r><w:t>c</w:t></w:r></w:p></w:tbl>" + kClose;
    Both b = read_both(xml);
    ASSERT_TRUE(b.tree_ok);
    ASSERT_TRUE(b.scan_ok);
    EXPECT_EQ(b.scan, b.tree);
    EXPECT_EQ(b.tree, (std::vector<std::string>{"", "c"}));
}

TEST(XmlScanner, OnlyUtf8IsScanned) {
    EXPECT_TRUE(scannable("<a/>"));
    EXPECT_TRUE(scannable("\xEF\xBB\xBF<a/>"));
    EXPECT_FALSE(scannable(std::string("\xFF\xFE<\0a\0", 6)));
    EXPECT_FALSE(scannable(std::string("<\0a\0", 4)));
    EXPECT_FALSE(scannable(std::string("\xFE\xFF\0<", 4)));
}

}  // namespace
}  // namespace kestrane::docx
