#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/plain_window.h"
#include "locate/locate_action.h"
#include "support/temp_dir.h"

namespace kestrane {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDone = "批量Word文档内关键字搜索定位已完成^_^";
const fs::path kFixtures = KESTRANE_DOC_FIXTURES;

PlainWindow locating(const fs::path& directory, const std::string& field) {
    PlainWindow w;
    w.directory = directory.string();
    w.filter = 2;
    w.locate = field;
    return w;
}

// A .doc and the .docx it was converted from give the same report line; the keywords
// stand in a cell, a nested table's cell and the paragraph after the table.
TEST(LocateDoc, SameLineAsTheDocxOriginal) {
    for (const char* field : {"cell.正文标记", "inner.After", "."}) {
        test::TempDir docx_dir, doc_dir;
        fs::copy_file(kFixtures / "tables.docx", docx_dir.path() / "tables.docx");
        fs::copy_file(kFixtures / "tables.doc", doc_dir.path() / "tables.doc");
        PlainWindow from_docx = locating(docx_dir.path(), field);
        PlainWindow from_doc = locating(doc_dir.path(), field);
        position(from_docx);
        position(from_doc);
        const std::string docx_prefix = docx_dir.path().string() + "/tables.docx";
        const std::string doc_prefix = doc_dir.path().string() + "/tables.doc";
        ASSERT_EQ(from_docx.pane.rfind(docx_prefix + "中第[", 0), 0u) << from_docx.pane;
        EXPECT_EQ(from_doc.pane, doc_prefix + from_docx.pane.substr(docx_prefix.size())) << field;
        EXPECT_EQ(from_doc.notices, std::vector<std::string>{kDone});
    }
}

// The FIB's flags and version, patched in a copy of a converted fixture: the block
// starts a (small or large) sector of the file with its signature.
void patch_fib(const fs::path& path, std::size_t at, const std::string& value) {
    std::string bytes = test::read_file(path);
    std::size_t fib = 512;
    while (fib < bytes.size() && bytes.compare(fib, 2, "\xEC\xA5") != 0) fib += 64;
    ASSERT_LT(fib, bytes.size());
    bytes.replace(fib + at, value.size(), value);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Unreadable .doc files are named with their reason where they stand, and locating goes
// on with the next document; a package named .doc is read as the package it is.
TEST(LocateDoc, UnreadableDocFilesAreNamedWithTheirReason) {
    test::TempDir tmp;
    const std::string good = test::read_file(kFixtures / "text.doc");
    tmp.write("good.doc", good);
    tmp.write("encrypted.doc", good);
    patch_fib(tmp.path() / "encrypted.doc", 11, "\x03");  // encrypted, 1Table
    tmp.write("word95.doc", good);
    patch_fib(tmp.path() / "word95.doc", 2, std::string("\x68\x00", 2));  // version 104
    tmp.write("renamed.doc", test::read_file(kFixtures / "text.docx"));
    tmp.write("also-good.doc", good);

    PlainWindow w = locating(tmp.path(), "KESTRANE");
    position(w);
    // The walk takes a directory's files in the order the system lists them.
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = w.pane.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(w.pane.substr(at, end - at));
    std::sort(lines.begin(), lines.end());
    const std::string root = tmp.path().string();
    EXPECT_EQ(lines, (std::vector<std::string>{root + "/also-good.doc中第[8]段落存在关键字【KESTRANE】",
                                               root + "/encrypted.doc（无法读取：文档已加密）",
                                               root + "/good.doc中第[8]段落存在关键字【KESTRANE】",
                                               root + "/renamed.doc中第[7]段落存在关键字【KESTRANE】",
                                               root + "/word95.doc（无法读取：Word 6/95格式暂不支持）"}));
    EXPECT_EQ(w.notices, std::vector<std::string>{std::string(kDone) + "\n其中2个文档无法读取，详见结果列表"});
}

}  // namespace
}  // namespace kestrane
