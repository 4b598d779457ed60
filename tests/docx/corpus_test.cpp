#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "docx/body_reader.h"

namespace kestrane::docx {
namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

const fs::path kCorpus = KESTRANE_CORPUS_DIR;

Texts body_texts(const fs::path& path) {
    BodyReader reader;
    Texts texts;
    auto result = reader.read(path, [&](std::string_view t) { texts.emplace_back(t); });
    EXPECT_TRUE(result) << path << ": " << (result ? "" : reason_text(result.reason()));
    return texts;
}

TEST(Corpus, EveryDocumentReads) {
    if (!fs::is_directory(kCorpus)) GTEST_SKIP() << "no sample documents at " << kCorpus;
    int documents = 0;
    for (const auto& entry : fs::directory_iterator(kCorpus)) {
        if (entry.path().extension() != ".docx") continue;
        ++documents;
        EXPECT_FALSE(body_texts(entry.path()).empty()) << entry.path();
    }
    EXPECT_GT(documents, 0);
}

TEST(Corpus, ParagraphTextsOfWordProcessorDocuments) {
    if (!fs::is_directory(kCorpus)) GTEST_SKIP() << "no sample documents at " << kCorpus;
    struct Case { const char* file; Texts expected; };
    const Case cases[] = {
        // Hyperlinks split into fragments are read through.
        {"par-hlink-frags.docx",
         {"One", "Two with link to bookmark.", "Three with link to https://foo.com.",
          "Four with link to https://foo.com?q=bar.", "Five with link to http://foo.com#introduction.",
          "Six with link to https://foo.com?q=bar#the-bar.", "Seven with bookmark referred to by prior link.",
          "Eight with link to file.", "Nine."}},
        // Tabs in runs, not the tab stops of the paragraph properties.
        {"tab-stops.docx", {"Default\t\ttab\tstops", "Assigned\tLeft\tcenter\tright", "\t-0.5\t\t0.5"}},
        // Table cell paragraphs counted in document order with the others.
        {"blk-paras-and-tables.docx",
         {"", "", "", "", "Lorem ipsum dolor sit amet, consectetur adipiscing elit.", "Text before", "Table",
          "Between", "Text after", "Donec semper facilisis metus finibus malesuada.", "", ""}},
    };
    for (const auto& c : cases) EXPECT_EQ(body_texts(kCorpus / c.file), c.expected) << c.file;

    // Page breaks are line feeds; headers are not part of the body.
    Texts sections = body_texts(kCorpus / "sct-first-page-hdrftr.docx");
    ASSERT_GE(sections.size(), 7u);
    EXPECT_EQ(sections[0], "First page.");
    EXPECT_EQ(sections[1], "\n");
    EXPECT_EQ(sections[6], "Page 4, First Page of second section.");
}

}  // namespace
}  // namespace kestrane::docx
