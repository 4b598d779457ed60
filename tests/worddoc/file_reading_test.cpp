#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "worddoc/doc_reader.h"
#include "doc_builder.h"
#include "docx/package/package.h"
#include "support/temp_dir.h"

namespace kestrane::worddoc {
namespace {

using Texts = std::vector<std::string>;

std::string reason_of(const Expected<void>& read) {
    return read ? "read" : std::string(docx::reason_text(read.reason()));
}

TEST(DocFiles, MissingOrUnreadableFilesCannotBeOpened) {
    test::TempDir tmp;
    DocReader reader;
    auto each = [](std::string_view) {};
    EXPECT_EQ(reason_of(reader.read(tmp.path() / "missing.doc", each)), "文件无法打开");
    std::filesystem::create_directory(tmp.path() / "folder.doc");
    EXPECT_EQ(reason_of(reader.read(tmp.path() / "folder.doc", each)), "文件无法打开");
}

// A file too large to be read whole first is read through the container library from
// the file itself, with the same result; one reader serves both, one after the other.
TEST(DocFiles, LargeFilesReadFromTheFileAsSmallOnesFromMemory) {
    test::TempDir tmp;
    test::DocLayout big;
    const std::size_t length = docx::kInMemoryLimit / 2 + 1000;  // UTF-16: over the limit in bytes
    big.pieces = {{u"first\r" + std::u16string(length, u'x') + u"\rlast KESTRANE\r", false}};
    test::DocLayout small;
    small.pieces = {{u"small\r", true}};
    for (auto [name, layout] : {std::pair{"big.doc", &big}, std::pair{"small.doc", &small}}) {
        std::ofstream(tmp.path() / name, std::ios::binary) << test::doc_file(*layout);
    }
    ASSERT_GT(std::filesystem::file_size(tmp.path() / "big.doc"), docx::kInMemoryLimit);

    DocReader reader;
    for (int round = 0; round < 2; ++round) {
        Texts texts;
        ASSERT_TRUE(reader.read(tmp.path() / "big.doc", [&](std::string_view t) { texts.emplace_back(t); }));
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_EQ(texts[0], "first");
        EXPECT_EQ(texts[1], std::string(length, 'x'));
        EXPECT_EQ(texts[2], "last KESTRANE");
        texts.clear();
        ASSERT_TRUE(reader.read(tmp.path() / "small.doc", [&](std::string_view t) { texts.emplace_back(t); }));
        EXPECT_EQ(texts, Texts{"small"});
    }
}

}  // namespace
}  // namespace kestrane::worddoc
