// Real Word files that no one here wrote: what locating reads, the check before
// replacement reads too (but for Word 6/95 files, which are read for locating only), and
// a file refused is refused by both for one reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "worddoc/doc_reader.h"
#include "support/doc_files.h"
#include "support/temp_dir.h"

namespace kestrane::worddoc {
namespace {

namespace fs = std::filesystem;

const fs::path kCorpusDoc = KESTRANE_DOC_CORPUS_DIR;

template <class T>
std::string outcome(const Expected<T>& read) {
    return read ? "read" : std::string(docx::reason_text(read.reason()));
}

TEST(DocCorpusFiles, WhatLocatingReadsTheReplacementCheckReads) {
    if (!fs::is_directory(kCorpusDoc)) GTEST_SKIP() << "no real .doc files at " << kCorpusDoc;
    const std::vector<fs::path> files = test::files_in(kCorpusDoc, ".doc");

    // (locating, the replacement's check) -> files.
    std::map<std::pair<std::string, std::string>, int> outcomes;
    DocReader locating;
    for (const fs::path& file : files) {
        const auto located = locating.read(file, [](std::string_view) {});
        const auto checked = DocReader().read_stories(test::read_file(file));
        // Word 6/95 files are read for locating only (word6_reader.h).
        if (!(located && !checked && checked.reason() == Reason::old_word)) {
            EXPECT_EQ(outcome(checked), outcome(located)) << file.filename();
        }
        ++outcomes[{outcome(located), outcome(checked)}];
    }
    const std::map<std::pair<std::string, std::string>, int> expected = {
        {{"read", "read"}, 82},
        {{"read", "Word 6/95格式暂不支持"}, 10},
        {{"不是有效的doc文档", "不是有效的doc文档"}, 2},  // property-set samples without a text stream
    };
    EXPECT_EQ(outcomes, expected);
}

}  // namespace
}  // namespace kestrane::worddoc
