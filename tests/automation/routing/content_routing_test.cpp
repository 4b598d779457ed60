// Documents are read and replaced as what they hold, whatever their names say: in both
// actions, through the window's own backends (the engine and the office behind routing).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "automation/engine/engine_application.h"
#include "automation/office/office_factory.h"
#include "automation/routing/routing_factory.h"
#include "common/plain_window.h"
#include "docx/package/content_kind.h"
#include "doc_builder.h"
#include "locate/locate_action.h"
#include "replace/replace_action.h"
#include "support/doc_conversion.h"
#include "support/file_state.h"
#include "support/temp_dir.h"

namespace kestrane {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

const fs::path kFixtures = KESTRANE_DOC_FIXTURES;

// The pane's lines after the heading (replace) or all of them (locate), sorted: the walk
// takes a directory's files in the order the system lists them.
Lines sorted_lines(const std::string& pane, const std::string& heading = "") {
    Lines lines;
    for (std::size_t at = heading.size(), end; (end = pane.find('\n', at)) != std::string::npos; at = end + 1)
        if (end > at) lines.push_back(pane.substr(at, end - at));
    std::sort(lines.begin(), lines.end());
    return lines;
}

struct Folder {
    test::TempDir tmp;
    PlainWindow window;
    Folder() {
        window.directory = tmp.path().string();
        window.filter = 2;
    }
    std::string root() const { return tmp.path().string(); }
    Lines locate(const std::string& field) {
        window.locate = field;
        position(window);
        return sorted_lines(window.pane);
    }
    Lines replace(const std::string& find, const std::string& replacement) {
        window.find = find;
        window.replacement = replacement;
        window.mode = "替换正文";
        engine::EngineFactory engine(1);
        office::OfficeFactory office;
        routing::RoutingFactory routed(engine, office);
        kestrane::replace(window, routed);
        return sorted_lines(window.pane, "下列是已替换完成文档情况：\n\n");
    }
};

// A package named .doc is the engine's, a Word 97-2003 file named .docx the office's, and
// locating reads each as what it is.
TEST(ContentRouting, RenamedDocumentsAreReadAndReplacedAsWhatTheyHold) {
    Folder folder;
    fs::copy_file(kFixtures / "text.docx", folder.tmp.path() / "package.doc");
    fs::copy_file(kFixtures / "text.doc", folder.tmp.path() / "legacy.docx");
    const std::string root = folder.root();
    EXPECT_EQ(folder.locate("KESTRANE"), (Lines{root + "/legacy.docx中第[8]段落存在关键字【KESTRANE】",
                                                root + "/package.doc中第[7]段落存在关键字【KESTRANE】"}));
    // Without the office only the package is replaced.
    const bool office = test::have_soffice();
    if (!office) fs::remove(folder.tmp.path() / "legacy.docx");
    Lines replaced = {root + "/package.doc"}, located = {root + "/package.doc中第[7]段落存在关键字【FALCON】"};
    if (office) {
        replaced.insert(replaced.begin(), root + "/legacy.docx");
        located.insert(located.begin(), root + "/legacy.docx中第[8]段落存在关键字【FALCON】");
    }
    EXPECT_EQ(folder.replace("KESTRANE", "FALCON"), replaced);
    EXPECT_EQ(folder.locate("FALCON"), located);
    EXPECT_TRUE(folder.locate("KESTRANE").empty());
    // Each stays what it was.
    std::string head;
    EXPECT_EQ(docx::file_content_kind(folder.tmp.path() / "package.doc", head), docx::ContentKind::zip);
    if (office) {
        EXPECT_EQ(docx::file_content_kind(folder.tmp.path() / "legacy.docx", head), docx::ContentKind::compound);
    }
}

// Encrypted documents and other formats under a Word name are named for what they are in
// both actions, and nothing is written to them.
TEST(ContentRouting, EncryptedAndForeignFilesAreNamedAndLeftAlone) {
    Folder folder;
    const std::map<std::string, std::pair<std::string, std::string>> files = {
        {"encrypted.docx", {test::compound_file({{"EncryptionInfo", "info"}, {"EncryptedPackage", "KESTRANE"}}),
                            "文档已加密"}},
        {"rights.doc", {test::compound_file({{"EncryptedPackage", "KESTRANE"}, {"\x06" "DataSpaces", "map"}}),
                        "文档已加密"}},
        {"rtf.doc", {"{\\rtf1\\ansi\\ansicpg936 KESTRANE}", "文档实为RTF格式，暂不支持"}},
        {"page.doc", {"<html xmlns:w=\"urn:schemas-microsoft-com:office:word\"><body>KESTRANE</body></html>",
                      "文档实为网页（HTML）格式，暂不支持"}},
        {"page.docx", {"<!DOCTYPE html>\n<html><body>KESTRANE</body></html>", "文档实为网页（HTML）格式，暂不支持"}},
        {"archive.doc", {"MIME-Version: 1.0\r\nContent-Type: multipart/related; boundary=\"b\"\r\n\r\nKESTRANE",
                         "文档实为单个文件网页（MHT）格式，暂不支持"}},
        {"word2003.doc", {"<?xml version=\"1.0\"?><?mso-application progid=\"Word.Document\"?><w:wordDocument/>",
                          "文档实为XML格式，暂不支持"}},
    };
    std::map<std::string, test::FileState> before;
    Lines located, refused;
    for (const auto& [name, file] : files) {
        before[name] = test::file_state(folder.tmp.write(name, file.first));
        located.push_back(folder.root() + "/" + name + "（无法读取：" + file.second + "）");
        refused.push_back(folder.root() + "/" + name + "（未替换：" + file.second + "）");
    }
    std::sort(located.begin(), located.end());
    std::sort(refused.begin(), refused.end());
    EXPECT_EQ(folder.locate("KESTRANE"), located);
    EXPECT_EQ(folder.replace("KESTRANE", "FALCON"), refused);
    for (const auto& [name, state] : before) EXPECT_EQ(test::file_state(folder.tmp.path() / name), state) << name;
}

}  // namespace
}  // namespace kestrane
