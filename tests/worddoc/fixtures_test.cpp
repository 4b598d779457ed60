#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "worddoc/doc_reader.h"
#include "conversion_differences.h"
#include "docx/body_reader.h"

namespace kestrane::worddoc {
namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

const fs::path kFixtures = KESTRANE_DOC_FIXTURES;

Texts doc_texts(const fs::path& path) {
    DocReader reader;
    Texts texts;
    auto result = reader.read(path, [&](std::string_view t) { texts.emplace_back(t); });
    EXPECT_TRUE(result) << path << ": " << (result ? "" : docx::reason_text(result.reason()));
    return texts;
}

Texts docx_texts(const fs::path& path) {
    docx::BodyReader reader;
    Texts texts;
    auto result = reader.read(path, [&](std::string_view t) { texts.emplace_back(t); });
    EXPECT_TRUE(result) << path;
    return texts;
}

// Each converted fixture reads as the document it came from, paragraph by paragraph,
// apart from what the conversion itself changes: it turns a page break inside a
// paragraph into two paragraphs (the second starting on a new page), writes a symbol as
// the private-use character of its font, and keeps only the inner field of a nested IF
// field, with a hidden "|".
TEST(DocFixtures, ParagraphsMatchTheSourceDocuments) {
    const std::vector<test::ConversionDifference> differences = {
        {"text", {"Before a page break\nafter it"}, {"Before a page break", "after it"}},
        {"fields", {"Nested: yes done"}, {"Nested: 1| done"}},
        {"fields", {"Symbolbetween"}, {"Symbol\uF04Abetween"}},
    };
    int compared = 0;
    for (const auto& entry : fs::directory_iterator(kFixtures)) {
        if (entry.path().extension() != ".doc") continue;
        fs::path source = entry.path();
        source.replace_extension(".docx");
        Texts expected = docx_texts(source);
        ASSERT_TRUE(test::apply_differences(entry.path().stem().string(), differences, expected)) << source;
        EXPECT_EQ(doc_texts(entry.path()), expected) << entry.path().filename();
        ++compared;
    }
    EXPECT_GT(compared, 0);
}

}  // namespace
}  // namespace kestrane::worddoc
