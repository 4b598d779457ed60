// Finding the first section's default header and footer while streaming over the main
// part: the same section as the tree finder takes, and the same references in it.
#include <gtest/gtest.h>

#include "docx/section_scan.h"
#include "docx/section_parts.h"
#include "docx/xml/xml_part.h"
#include "docx/main_document.h"
#include "docx/xml/xml_scanner.h"
#include "support/docx_fixture.h"

namespace kestrane::docx {
namespace {

std::string document(const std::string& body) {
    return std::string("<w:document xmlns:w=\"") + test::kW +
           "\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
           " xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\"><w:body>" +
           body + "</w:body></w:document>";
}

std::string sect(const std::string& header, const std::string& footer = "") {
    std::string refs;
    if (!header.empty()) refs += "<w:headerReference w:type=\"default\" r:id=\"" + header + "\"/>";
    if (!footer.empty()) refs += "<w:footerReference w:type=\"default\" r:id=\"" + footer + "\"/>";
    return "<w:sectPr>" + refs + "</w:sectPr>";
}

std::string para_with(const std::string& section) { return "<w:p><w:pPr>" + section + "</w:pPr></w:p>"; }

TEST(SectionScan, FindsTheFirstSectionAsTheTreeDoes) {
    struct Case {
        const char* what;
        std::string body;
        std::string header, footer;
    };
    const Case cases[] = {
        {"only the body's own", "<w:p/>" + sect("h1", "f1"), "h1", "f1"},
        {"a paragraph's comes first", para_with(sect("h1")) + "<w:p/>" + sect("h2", "f2"), "h1", ""},
        {"the first paragraph's of several", "<w:p/>" + para_with(sect("h1")) + para_with(sect("h2")) + sect("h3"),
         "h1", ""},
        {"inside a content control", "<w:sdt><w:sdtContent>" + para_with(sect("h1")) + "</w:sdtContent></w:sdt>" +
                                         sect("h2"),
         "h1", ""},
        {"never inside a table",
         "<w:tbl><w:tr><w:tc>" + para_with(sect("h1")) + "</w:tc></w:tr></w:tbl>" + sect("h2"), "h2", ""},
        {"the last of the body's own", sect("h1") + sect("h2"), "h2", ""},
        {"the first choice only",
         "<mc:AlternateContent><mc:Choice Requires=\"x\">" + para_with(sect("h1")) + "</mc:Choice><mc:Choice>" +
             para_with(sect("h2")) + "</mc:Choice></mc:AlternateContent>" + sect("h3"),
         "h1", ""},
        {"not a fallback", "<mc:AlternateContent><mc:Fallback>" + para_with(sect("h1")) +
                               "</mc:Fallback></mc:AlternateContent>" + sect("h3"),
         "h3", ""},
        {"not a former paragraph property",
         "<w:p><w:pPr><w:pPrChange><w:pPr>" + sect("h1") + "</w:pPr></w:pPrChange></w:pPr></w:p>" + sect("h2"), "h2",
         ""},
        {"first-page and even headers are not the default",
         "<w:sectPr><w:headerReference w:type=\"first\" r:id=\"hf\"/><w:headerReference w:type=\"even\" r:id=\"he\"/>"
         "<w:headerReference r:id=\"hd\"/><w:headerReference w:type=\"default\" r:id=\"h2\"/></w:sectPr>",
         "hd", ""},
        {"no section at all", "<w:p/>", "", ""},
        {"a section break without references ends the first section", para_with("<w:sectPr/>") + sect("h1"), "", ""},
    };
    XmlScanner scanner;
    SectionScan scan;
    for (const auto& c : cases) {
        const std::string xml = document(c.body);
        scan.reset();
        ASSERT_TRUE(scanner.scan(xml, scan, kMaxXmlDepth)) << c.what;
        EXPECT_EQ(scan.header_id(), c.header) << c.what;
        EXPECT_EQ(scan.footer_id(), c.footer) << c.what;
        EXPECT_FALSE(scan.undecoded()) << c.what;

        // The tree finder picks the section that holds the same references.
        XmlPart part;
        ASSERT_TRUE(part.load_bytes(xml));
        pugi::xml_node found = first_section_properties(body_of(part));
        std::string first_header;
        for (pugi::xml_node ref : found.children("w:headerReference"))
            if (first_header.empty() && std::string_view(ref.attribute("w:type").value()) != "first" &&
                std::string_view(ref.attribute("w:type").value()) != "even")
                first_header = ref.attribute("r:id").value();
        EXPECT_EQ(first_header, c.header) << c.what;
    }
}

TEST(SectionScan, AnIdWithCharacterReferencesIsLeftToTheTree) {
    XmlScanner scanner;
    SectionScan scan;
    scan.reset();
    ASSERT_TRUE(scanner.scan(document(sect("h&#49;")), scan, kMaxXmlDepth));
    EXPECT_TRUE(scan.undecoded());
}

}  // namespace
}  // namespace kestrane::docx
