#include <gtest/gtest.h>

#include <filesystem>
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

}  // namespace
}  // namespace kestrane
