// How the engine stores a replaced document, and what it does with one it cannot handle.
#include <gtest/gtest.h>
#include <zip.h>

#include <set>

#include "discovery/walk.h"
#include "support/docx_inspect.h"
#include "support/docx_fixture.h"
#include "support/other_user.h"
#include "support/temp_dir.h"

namespace kestrane {
namespace {

namespace fs = std::filesystem;
using test::DocxParts;
using test::para;
using Texts = std::vector<std::string>;

constexpr const char* kHeading = "下列是已替换完成文档情况：\n\n";

// Each entry's name with its method, CRC and compressed bytes exactly as stored.
std::map<std::string, std::string> raw_entries(const fs::path& path) {
    std::map<std::string, std::string> out;
    int error = 0;
    zip_t* archive = zip_open(test::zip_name(path).c_str(), ZIP_RDONLY, &error);
    EXPECT_NE(archive, nullptr);
    if (!archive) return out;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(archive, i, 0, &st);
        std::string bytes(st.comp_size, '\0');
        zip_file_t* file = zip_fopen_index(archive, i, ZIP_FL_COMPRESSED);
        zip_fread(file, bytes.data(), bytes.size());
        zip_fclose(file);
        out[st.name] = std::to_string(st.comp_method) + "/" + std::to_string(st.crc) + "/" + bytes;
    }
    zip_discard(archive);
    return out;
}

void write_sample(const fs::path& doc) {
    test::write_docx(doc, DocxParts{para("body key"), para("header"), para("footer"), {}});
}

TEST(EngineStore, OnlyChangedPartsAreRewrittenTheRestCopiedRaw) {
    test::TempDir tmp;
    auto doc = tmp.path() / "d.docx";
    write_sample(doc);
    fs::permissions(doc, fs::perms(0640));
    auto before = raw_entries(doc);
    test::run_replace(tmp.path(), "key", "K");
    auto after = raw_entries(doc);
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [name, raw] : before) {
        if (name == "word/document.xml") EXPECT_NE(after[name], raw);
        else EXPECT_EQ(after[name], raw) << name;
    }
    EXPECT_EQ(test::story_texts(doc, "word/document.xml"), Texts{"body K"});
    EXPECT_EQ(fs::status(doc).permissions() & fs::perms::mask, fs::perms(0640));
    // Nothing is left beside the document.
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path()), fs::directory_iterator()), 1);
}

TEST(EngineStore, TheDeclarationAndTheRestOfTheMarkupAreKept) {
    test::TempDir tmp;
    auto doc = tmp.path() / "d.docx";
    write_sample(doc);
    const std::string before = test::part_xml(doc, "word/document.xml");
    test::run_replace(tmp.path(), "key", "KEY");
    std::string expected = before;
    expected.replace(expected.find("key"), 3, "KEY");
    EXPECT_EQ(test::part_xml(doc, "word/document.xml"), expected);
}

TEST(EngineStore, ADocumentWithoutAMatchIsNotWritten) {
    test::TempDir tmp;
    auto doc = tmp.path() / "d.docx";
    write_sample(doc);
    const auto old_time = fs::file_time_type::clock::now() - std::chrono::hours(24);
    fs::last_write_time(doc, old_time);
    const std::string before = test::read_file(doc);
    auto result = test::run_replace(tmp.path(), "absent", "x");
    EXPECT_EQ(result.pane, kHeading + doc.string() + "\n");
    EXPECT_EQ(test::read_file(doc), before);
    EXPECT_EQ(fs::last_write_time(doc), old_time);
}

TEST(EngineStore, AFailedStoreLeavesTheOriginalByteForByte) {
    test::TempDir tmp;
    // The user may write the document but not its directory: no new file can be made
    // beside it.
    const fs::path dir = tmp.path() / "locked";
    auto doc = dir / "d.docx";
    write_sample(doc);
    test::give_to_test_user(doc);
    fs::permissions(dir, fs::perms(0555));
    const std::string before = test::read_file(doc);
    const std::string result = test::run_as_test_user([&] {
        auto run = test::run_replace(dir, "key", "K");
        return run.pane + run.notices.at(0);
    });
    EXPECT_EQ(result, kHeading + doc.string() + "（未替换：文件无法写入）\n" +
                          "文档已经替换完成^_^\n其中1个文档未能替换，详见结果列表");
    EXPECT_EQ(test::read_file(doc), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// A name of up to the directory's limit is replaced like any other: nothing made beside
// it needs a longer one.
TEST(EngineStore, NamesUpToTheLimitAreReplaced) {
    std::string chinese;
    for (int i = 0; i < 83; ++i) chinese += "文";  // 249 bytes, 254 with ".docx"
    for (const std::string& stem : {chinese, std::string(250, 'n')}) {
        test::TempDir tmp;
        auto doc = tmp.path() / (stem + ".docx");
        write_sample(tmp.path() / "short.docx");
        fs::rename(tmp.path() / "short.docx", doc);
        auto result = test::run_replace(tmp.path(), "key", "K");
        EXPECT_EQ(result.pane, kHeading + doc.string() + "\n");
        EXPECT_EQ(test::story_texts(doc, "word/document.xml"), Texts{"body K"});
        EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path()), fs::directory_iterator()), 1);
    }
}

TEST(EngineStore, AReplacementTheXmlCannotHoldChangesNothing) {
    for (const char* replacement : {"a\x01b", "bad \xC3 utf-8", "\xEF\xBF\xBE"}) {
        test::TempDir tmp;
        auto doc = tmp.path() / "d.docx";
        write_sample(doc);
        const std::string before = test::read_file(doc);
        auto result = test::run_replace(tmp.path(), "key", replacement);
        EXPECT_EQ(result.pane, kHeading + doc.string() + "（未替换：替换内容含有文档无法保存的字符）\n");
        EXPECT_EQ(test::read_file(doc), before);
    }
}

TEST(EngineStore, ALinkedDocumentIsStoredThroughTheLink) {
    test::TempDir tmp;
    fs::create_directories(tmp.path() / "real");
    fs::create_directories(tmp.path() / "links");
    write_sample(tmp.path() / "real" / "d.docx");
    fs::create_symlink("../real/d.docx", tmp.path() / "links" / "l.docx");
    auto result = test::run_replace(tmp.path() / "links", "key", "K");
    EXPECT_EQ(result.notices, Texts{"文档已经替换完成^_^"});
    EXPECT_TRUE(fs::is_symlink(tmp.path() / "links" / "l.docx"));
    EXPECT_EQ(test::story_texts(tmp.path() / "real" / "d.docx", "word/document.xml"), Texts{"body K"});
}

TEST(EngineStore, UnreadableDocumentsAreReportedInPlaceAndTheOthersDone) {
    test::TempDir tmp;
    write_sample(tmp.path() / "good1.docx");
    tmp.write("old.doc", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 legacy");
    tmp.write("text.docx", "not a zip");
    tmp.write("~$lock.docx", "");
    test::write_zip(tmp.path() / "nomain.docx", {{"a.txt", "x"}});
    test::write_docx(tmp.path() / "broken.docx", DocxParts{"<w:p><w:r><w:t>key</w:p>", "", "", {}});
    test::write_zip(tmp.path() / "notdoc.docx",
                       {{"_rels/.rels", "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                                        "<Relationship Id=\"d\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                                        "relationships/officeDocument\" Target=\"a.xml\"/></Relationships>"},
                        {"a.xml", "<other>key</other>"}});
    write_sample(tmp.path() / "good2.docx");
    const std::map<std::string, std::string> reasons = {
        {"old.doc", ".doc格式暂不支持"},         {"text.docx", "不是有效的docx文档"},
        {"~$lock.docx", "不是有效的docx文档"},   {"nomain.docx", "不是有效的docx文档"},
        {"broken.docx", "文档内容已损坏"},       {"notdoc.docx", "不是有效的docx文档"},
    };
    std::map<std::string, std::string> before;
    for (const auto& [name, reason] : reasons) before[name] = test::read_file(tmp.path() / name);

    // The body alone is searched without a tree first; with the header the tree is built.
    for (const char* mode : {"替换正文", "替换页眉、页脚和正文"}) {
        auto result = test::run_replace(tmp.path(), "key", "K", mode);
        std::string expected = kHeading;
        for (const auto& path : walk_documents(tmp.path())) {
            auto reason = reasons.find(path.filename().string());
            expected += path.string() + (reason == reasons.end() ? "" : "（未替换：" + reason->second + "）") + "\n";
        }
        EXPECT_EQ(result.pane, expected) << mode;
        EXPECT_EQ(result.notices, Texts{"文档已经替换完成^_^\n其中6个文档未能替换，详见结果列表"});
    }
    for (const auto& [name, bytes] : before) EXPECT_EQ(test::read_file(tmp.path() / name), bytes) << name;
    for (const char* good : {"good1.docx", "good2.docx"})
        EXPECT_EQ(test::story_texts(tmp.path() / good, "word/document.xml"), Texts{"body K"});
}

}  // namespace
}  // namespace kestrane
