// The engine names elements by namespace, not by prefix: a strict document whose
// WordprocessingML prefix is not "w" is replaced the same, and new elements take its prefix.
#include <gtest/gtest.h>

#include "support/docx_inspect.h"
#include "support/docx_fixture.h"
#include "support/temp_dir.h"

namespace kestrane {
namespace {

constexpr const char* kStrictW = "http://purl.oclc.org/ooxml/wordprocessingml/main";
constexpr const char* kStrictR = "http://purl.oclc.org/ooxml/officeDocument/relationships";

TEST(EngineNamespaces, StrictNamespacesUnderAnotherPrefix) {
    test::TempDir tmp;
    auto doc = tmp.path() / "strict.docx";
    const std::string ns = std::string("xmlns:x=\"") + kStrictW + "\" xmlns:rel=\"" + kStrictR + "\"";
    test::write_zip(doc, {
        {"[Content_Types].xml",
         "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
         "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
         "<Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>"},
        {"_rels/.rels",
         std::string("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                     "<Relationship Id=\"d\" Type=\"") + kStrictR + "/officeDocument\" Target=\"word/document.xml\"/>"
                     "</Relationships>"},
        {"word/document.xml",
         "<x:document " + ns + "><x:body><x:p><x:r><x:t>a</x:t><x:tab/><x:t>b</x:t></x:r></x:p>"
         "<x:sectPr><x:headerReference x:type=\"default\" rel:id=\"h\"/></x:sectPr></x:body></x:document>"},
        {"word/_rels/document.xml.rels",
         std::string("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                     "<Relationship Id=\"h\" Type=\"") + kStrictR + "/header\" Target=\"header1.xml\"/>"
                     "</Relationships>"},
        {"word/header1.xml", "<x:hdr " + ns + "><x:p><x:r><x:t>Head</x:t></x:r></x:p></x:hdr>"},
    });
    auto result = test::run_replace(tmp.path(), "head.\tb", "H.Z");
    EXPECT_EQ(result.notices, std::vector<std::string>{"文档已经替换完成^_^"});
    EXPECT_EQ(test::story_texts(doc, "word/header1.xml"), std::vector<std::string>{"H"});
    EXPECT_EQ(test::story_texts(doc, "word/document.xml"), std::vector<std::string>{"aZ"});
    EXPECT_NE(test::part_xml(doc, "word/document.xml").find("<x:r><x:t>a</x:t><x:t>Z</x:t></x:r>"),
              std::string::npos);
}

}  // namespace
}  // namespace kestrane
