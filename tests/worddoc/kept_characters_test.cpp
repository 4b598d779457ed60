// The characters read_stories keeps are those a walk of their own gives: for every .doc
// of the fixtures and the corpus the reader reads, the same list, taken from the stories'
// walk; and a reader that read another document since keeps none of the first.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/doc_files.h"
#include "support/temp_dir.h"
#include "worddoc/doc_reader.h"

namespace kestrane::worddoc {
namespace {

namespace fs = std::filesystem;

bool same(const std::vector<StoryCharacter>& a, const std::vector<StoryCharacter>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].cp != b[i].cp || a[i].unit != b[i].unit || a[i].kind != b[i].kind) return false;
    return true;
}

TEST(KeptCharacters, TheStoriesWalkKeepsWhatAWalkOfItsOwnGives) {
    int compared = 0;
    for (const fs::path& file : test::doc_files()) {
        const std::string bytes = test::read_file(file);
        DocReader keeping;
        if (!keeping.read_stories(bytes, true)) continue;
        auto kept = keeping.read_characters();
        auto walked = DocReader().read_characters(bytes);
        ASSERT_TRUE(kept && walked) << file;
        EXPECT_TRUE(kept->from_text_walk) << file;
        EXPECT_FALSE(walked->from_text_walk) << file;
        EXPECT_TRUE(same(kept->characters, walked->characters)) << file;
        EXPECT_EQ(kept->header_parts, walked->header_parts) << file;
        ++compared;
    }
    EXPECT_GE(compared, 5);
}

TEST(KeptCharacters, OnlyTheDocumentReadLast) {
    const std::string first = test::read_file(fs::path(KESTRANE_DOC_FIXTURES) / "tables.doc");
    const std::string second = test::read_file(fs::path(KESTRANE_DOC_FIXTURES) / "text.doc");
    DocReader reader;
    ASSERT_TRUE(reader.read_stories(first, true));
    ASSERT_TRUE(reader.read_stories(second));  // keeping nothing
    auto after = reader.read_characters();
    auto expected = DocReader().read_characters(second);
    ASSERT_TRUE(after && expected);
    EXPECT_FALSE(after->from_text_walk);
    EXPECT_TRUE(same(after->characters, expected->characters));
}

}  // namespace
}  // namespace kestrane::worddoc
