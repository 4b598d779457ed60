// The editor given the streams the reader read writes the same streams as it writes
// reading them out of the file itself, for every .doc of the fixtures and the corpus the reader reads;
// and the reader gives its streams only for the very bytes it read last, read whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/doc_files.h"
#include "support/temp_dir.h"
#include "worddoc/doc_edit.h"
#include "worddoc/doc_reader.h"

namespace kestrane::worddoc {
namespace {

namespace fs = std::filesystem;

// Whether two files hold the same WordDocument and table streams, as the reader reads
// them (a compound file's own bytes may differ: the Windows writer stamps times).
bool same_streams(const std::string& a, const std::string& b) {
    DocReader first, second;
    if (!first.read_stories(a) || !second.read_stories(b)) return false;
    auto x = first.streams_of(a), y = second.streams_of(b);
    return x && y && x->word_document == y->word_document && x->table == y->table;
}

TEST(ReadStreams, TheEditorWritesTheSameOverTheReadersStreams) {
    // An insertion before the first character, and the first character replaced.
    const std::vector<std::vector<TextEdit>> edit_lists = {{{0, 0, u"X"}}, {{0, 1, u"Ab\u00E9"}}};
    int compared = 0;
    for (const fs::path& file : test::doc_files()) {
        const std::string bytes = test::read_file(file);
        DocReader reader;
        auto stories = reader.read_stories(bytes, true);
        if (!stories || stories->body.empty()) continue;
        auto streams = reader.streams_of(bytes);
        ASSERT_TRUE(streams) << file;
        for (const auto& edits : edit_lists) {
            auto from_file = edit_document(bytes, edits);
            auto from_streams = edit_document(bytes, streams->word_document, streams->table, edits);
            ASSERT_EQ(bool(from_file), bool(from_streams)) << file;
            if (from_file) EXPECT_TRUE(same_streams(*from_file, *from_streams)) << file;
            else EXPECT_EQ(from_file.reason(), from_streams.reason()) << file;
            compared += bool(from_file);
        }
    }
    EXPECT_GE(compared, 10);
}

TEST(ReadStreams, OnlyForTheBytesReadLast) {
    const std::string first = test::read_file(fs::path(KESTRANE_DOC_FIXTURES) / "tables.doc");
    const std::string second = test::read_file(fs::path(KESTRANE_DOC_FIXTURES) / "text.doc");
    const std::string same_as_second = second;  // the same bytes elsewhere
    DocReader reader;
    ASSERT_TRUE(reader.read_stories(first));
    EXPECT_TRUE(reader.streams_of(first));
    ASSERT_TRUE(reader.read_stories(second));
    EXPECT_FALSE(reader.streams_of(first));
    EXPECT_FALSE(reader.streams_of(same_as_second));
    EXPECT_TRUE(reader.streams_of(second));
    // A read that fails leaves none.
    const std::string cut = second.substr(0, second.size() / 2);
    EXPECT_FALSE(reader.read_stories(cut));
    EXPECT_FALSE(reader.streams_of(cut));
    EXPECT_FALSE(reader.streams_of(second));
}

}  // namespace
}  // namespace kestrane::worddoc
