#include <gtest/gtest.h>

#include "docx/package/part_names.h"

namespace kestrane::docx {
namespace {

TEST(PartNames, RelationshipsPartOfAPart) {
    EXPECT_EQ(relationships_part_name(""), "_rels/.rels");
    EXPECT_EQ(relationships_part_name("word/document.xml"), "word/_rels/document.xml.rels");
    EXPECT_EQ(relationships_part_name("main.xml"), "_rels/main.xml.rels");
}

TEST(PartNames, TargetsResolvedAgainstTheSourceFolder) {
    struct Case { const char* source; const char* target; const char* expected; };
    const Case cases[] = {
        {"", "word/document.xml", "word/document.xml"},
        {"", "/word/document.xml", "word/document.xml"},
        {"", "./word/./document.xml", "word/document.xml"},
        {"word/document.xml", "header1.xml", "word/header1.xml"},
        {"word/document.xml", "/word/header1.xml", "word/header1.xml"},
        {"word/document.xml", "../customXml/item1.xml", "customXml/item1.xml"},
        {"word/document.xml", "media//image1.png", "word/media/image1.png"},
        {"word/document.xml", "footer1.xml#part", "word/footer1.xml"},
        {"word/document.xml", "../../outside.xml", ""},
        {"word/document.xml", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(resolve_target(c.source, c.target), c.expected) << c.source << " + " << c.target;
}

}  // namespace
}  // namespace kestrane::docx
