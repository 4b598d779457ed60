// The compound file written directly from the original: read back by libgsf, the replaced
// streams hold their new bytes and every other stream and storage its old ones; layouts
// it does not rewrite are left to the whole-file writer.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "doc_builder.h"
#include "support/doc_files.h"
#include "support/temp_dir.h"
#include "worddoc/compound_file.h"
#include "worddoc/compound_patch.h"
#include "worddoc/compound_writer.h"
#include "worddoc/fib.h"

namespace kestrane::worddoc {
namespace {

namespace fs = std::filesystem;

// Bytes of a given size that differ from any stream's.
std::string pattern(std::size_t size, char seed) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(seed + i * 7 % 251);
    return bytes;
}

// The streams expected after the replacement: the original's, with the replaced ones' bytes.
std::map<std::string, std::string> expected_streams(const std::string& file, const std::vector<StreamBytes>& replaced) {
    auto streams = test::compound_streams(file);
    for (const StreamBytes& stream : replaced) streams[std::string(stream.name)] = std::string(stream.bytes);
    return streams;
}

// Real files, their WordDocument and table streams grown (past what the FAT covers, for
// some), shrunk, and kept at their size: libgsf reads the result as the original with the
// new streams, and most files are rewritten this way.
TEST(CompoundPatch, RealFilesReadBackWithTheNewStreamsAndEveryOtherAsItWas) {
    const fs::path corpus = fs::path(KESTRANE_DOC_CORPUS_DIR);
    if (!fs::is_directory(corpus)) GTEST_SKIP() << "no corpus";
    int patched = 0, files = 0;
    for (const fs::path& path : test::files_in(corpus, ".doc")) {
        const std::string file = test::read_file(path);
        auto compound = CompoundFile::open_bytes(file);
        std::string word_document, table;
        if (!compound || !compound->read("WordDocument", word_document)) continue;
        auto fib = read_fib(word_document);
        if (!fib) continue;
        const char* table_name = fib->table_one ? "1Table" : "0Table";
        if (!compound->read(table_name, table)) continue;
        ++files;
        for (const long change : {0L, -600L, 5000L, 300000L}) {
            const std::string new_document = pattern(std::max<long>(4096, long(word_document.size()) + change), 'w');
            const std::string new_table = pattern(std::max<long>(4096, long(table.size()) + change / 3), 't');
            const std::vector<StreamBytes> replaced = {{"WordDocument", new_document}, {table_name, new_table}};
            auto out = patch_compound(file, replaced);
            if (!out) continue;
            ++patched;
            EXPECT_EQ(test::compound_streams(*out), expected_streams(file, replaced)) << path << " " << change;
            // What the other writer makes of it reads the same.
            auto whole = rewrite_whole_compound(*out, {});
            ASSERT_TRUE(whole) << path;
            EXPECT_EQ(test::compound_streams(*whole), expected_streams(file, replaced)) << path;
        }
    }
    ASSERT_GT(files, 40);
    EXPECT_GT(patched, files * 2);
}

TEST(CompoundPatch, LayoutsItDoesNotRewriteAreLeftToTheWholeFileWriter) {
    const std::string big(5000, 'b'), small(100, 's');
    const std::string file = test::compound_file({{"WordDocument", big}, {"Small", small}, {"1Table", big}});
    ASSERT_TRUE(patch_compound(file, {{"WordDocument", big + "more"}}));
    struct Case {
        const char* what;
        std::string file;
        std::vector<StreamBytes> replaced;
    };
    std::string truncated = file;
    truncated.pop_back();
    std::string bad_fat = file;
    bad_fat[76] = '\x7F';  // the first FAT sector past the file's end
    const std::vector<Case> cases = {
        {"a stream in the mini stream", file, {{"Small", big}}},
        {"new bytes for the mini stream", file, {{"WordDocument", small}}},
        {"no such stream", file, {{"Missing", big}}},
        {"the same stream twice", file, {{"WordDocument", big}, {"WordDocument", big}}},
        {"a file that ends within a sector", truncated, {{"WordDocument", big}}},
        {"a FAT that lies outside the file", bad_fat, {{"WordDocument", big}}},
        {"no compound file", std::string(2048, 'x'), {{"WordDocument", big}}},
    };
    for (const Case& c : cases) EXPECT_FALSE(patch_compound(c.file, c.replaced)) << c.what;
    // The writer that stands for both still writes what the whole-file writer can.
    auto rewritten = rewrite_compound(file, {{"Small", big}});
    ASSERT_TRUE(rewritten);
    EXPECT_EQ(test::compound_streams(*rewritten), expected_streams(file, {{"Small", big}}));
}

}  // namespace
}  // namespace kestrane::worddoc
