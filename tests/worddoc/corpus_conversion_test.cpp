#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "worddoc/doc_reader.h"
#include "conversion_differences.h"
#include "docx/body_reader.h"
#include "support/doc_conversion.h"
#include "support/temp_dir.h"

namespace kestrane::worddoc {
namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

const fs::path kCorpus = KESTRANE_CORPUS_DIR;

template <class Reader>
Texts texts_of(Reader& reader, const fs::path& path) {
    Texts texts;
    auto result = reader.read(path, [&](std::string_view t) { texts.emplace_back(t); });
    EXPECT_TRUE(result) << path << ": " << (result ? "" : docx::reason_text(result.reason()));
    return texts;
}

// The sample documents, converted by the office suite, read as their originals, apart
// from what the conversion changes: a paragraph holding only a page break becomes an
// empty one (the break moves into the next paragraph's properties), and the empty
// paragraph that carries a section's properties is merged into the one before it.
TEST(DocCorpusConversion, ParagraphsMatchTheOriginals) {
    if (!fs::is_directory(kCorpus)) GTEST_SKIP() << "no sample documents at " << kCorpus;
    if (!test::have_soffice()) GTEST_SKIP() << "soffice is not installed";
    test::TempDir tmp;
    std::vector<fs::path> sources;
    for (const auto& entry : fs::directory_iterator(kCorpus))
        if (entry.path().extension() == ".docx") sources.push_back(entry.path());
    test::convert_to_doc(sources, tmp.path());

    const std::vector<test::ConversionDifference> differences = {
        {"sct-first-page-hdrftr", {"\n"}, {""}},
        {"sct-first-page-hdrftr", {"\n"}, {""}},
        {"sct-first-page-hdrftr", {"Third (odd) page.", ""}, {"Third (odd) page."}},
        {"sct-first-page-hdrftr", {"\n", "\n"}, {"", ""}},
        {"doc-odd-even-hdrs", {"\n"}, {""}},
        {"hdr-header-footer", {"section with header", ""}, {"section with header"}},
    };
    docx::BodyReader docx_reader;
    DocReader doc_reader;
    int compared = 0;
    for (const auto& entry : fs::directory_iterator(kCorpus)) {
        if (entry.path().extension() != ".docx") continue;
        fs::path converted = tmp.path() / entry.path().filename();
        converted.replace_extension(".doc");
        ASSERT_TRUE(fs::exists(converted)) << converted;
        Texts expected = texts_of(docx_reader, entry.path());
        ASSERT_TRUE(test::apply_differences(entry.path().stem().string(), differences, expected)) << converted;
        EXPECT_EQ(texts_of(doc_reader, converted), expected) << entry.path().filename();
        ++compared;
    }
    EXPECT_GT(compared, 0);
}

}  // namespace
}  // namespace kestrane::worddoc
