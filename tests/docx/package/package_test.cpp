#include <fstream>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <zip.h>

#include "docx/package_parts.h"
#include "docx/body_reader.h"
#include "docx/package/package.h"
#include "support/bad_documents.h"
#include "support/docx_fixture.h"
#include "support/file_modes.h"
#include "support/temp_dir.h"

namespace kestrane::docx {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

const std::string kRels = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
const std::string kPackageRelsNs = "http://schemas.openxmlformats.org/package/2006/relationships";

std::string rels(const std::string& entries) {
    return "<Relationships xmlns=\"" + kPackageRelsNs + "\">" + entries + "</Relationships>";
}
std::string rel(const std::string& id, const std::string& type, const std::string& target,
                const std::string& extra = "") {
    return "<Relationship Id=\"" + id + "\" Type=\"" + type + "\" Target=\"" + target + "\"" + extra + "/>";
}
std::string document_xml(const std::string& body_inner) {
    return std::string("<w:document xmlns:w=\"") + test::kW + "\"><w:body>" + body_inner + "</w:body></w:document>";
}

// The body paragraph texts of a document, or the reason it could not be read.
struct ReadOutcome {
    bool ok;
    Reason reason;
    std::vector<std::string> texts;
};
ReadOutcome read_body(const fs::path& path) {
    BodyReader reader;
    std::vector<std::string> texts;
    auto result = reader.read(path, [&](std::string_view t) { texts.emplace_back(t); });
    return {bool(result), result ? Reason::damaged : result.reason(), texts};
}

TEST(Package, MainPartFoundThroughRelationshipsWhateverItsName) {
    TempDir tmp;
    struct Case { const char* name; std::string type; std::string target; std::string part; };
    const Case cases[] = {
        {"transitional.docx", kRels + "officeDocument", "word/document.xml", "word/document.xml"},
        {"strict.docx", "http://purl.oclc.org/ooxml/officeDocument/relationships/officeDocument", "/doc/main.xml",
         "doc/main.xml"},
        {"case.docx", kRels + "officeDocument", "Word/Document.XML", "word/document.xml"},
        // The content decides, not the name.
        {"renamed.doc", kRels + "officeDocument", "word/document.xml", "word/document.xml"},
    };
    for (const auto& c : cases) {
        fs::path path = tmp.path() / c.name;
        test::write_zip(path, {{"_rels/.rels", rels(rel("rId9", kRels + "extended-properties", "docProps/app.xml") +
                                                       rel("rId1", c.type, c.target))},
                                  {c.part, document_xml(test::para("found"))}});
        auto out = read_body(path);
        EXPECT_TRUE(out.ok) << c.name;
        EXPECT_EQ(out.texts, std::vector<std::string>{"found"}) << c.name;
    }
}

TEST(Package, Utf16MainPartReadsTheSame) {
    TempDir tmp;
    const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + document_xml(test::para("wide"));
    std::string utf16 = "\xFF\xFE";
    for (char c : xml) {
        utf16 += c;
        utf16 += '\0';
    }
    fs::path path = tmp.path() / "utf16.docx";
    test::write_zip(path, {{"_rels/.rels", rels(rel("rId1", kRels + "officeDocument", "word/document.xml"))},
                              {"word/document.xml", utf16}});
    auto out = read_body(path);
    EXPECT_TRUE(out.ok);
    EXPECT_EQ(out.texts, std::vector<std::string>{"wide"});
}

TEST(Package, EachKindOfBadInputGivesItsReason) {
    TempDir tmp;
    const std::string good_rels = rels(rel("rId1", kRels + "officeDocument", "word/document.xml"));
    const std::string good_doc = document_xml(test::para("x"));
    // Either zip entries, or raw bytes written as they are (is_raw).
    struct Case { const char* name; std::vector<std::pair<std::string, std::string>> zip; bool is_raw; std::string raw; Reason reason; };
    const Case cases[] = {
        {"~$locked.docx", {}, true, std::string("\x0bowner name\0\0\0\0\0\0", 17), Reason::not_docx},
        {"compound.docx", {}, true, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 compound file", Reason::doc_format},
        {"rtf.docx", {}, true, "{\\rtf1\\ansi text}", Reason::rtf_format},
        {"page.docx", {}, true, "<html><body>text</body></html>", Reason::html_format},
        {"archive.docx", {}, true, "MIME-Version: 1.0\r\nContent-Type: multipart/related\r\n", Reason::mht_format},
        {"empty.docx", {}, true, "", Reason::not_docx},
        {"no-package-rels.docx", {{"word/document.xml", good_doc}}, false, "", Reason::not_docx},
        {"no-main-relationship.docx",
         {{"_rels/.rels", rels(rel("rId2", kRels + "extended-properties", "docProps/app.xml"))},
          {"word/document.xml", good_doc}},
         false, "", Reason::not_docx},
        {"external-main.docx",
         {{"_rels/.rels", rels(rel("rId1", kRels + "officeDocument", "word/document.xml", " TargetMode=\"External\""))},
          {"word/document.xml", good_doc}},
         false, "", Reason::not_docx},
        {"spreadsheet.docx",
         {{"_rels/.rels", rels(rel("rId1", kRels + "officeDocument", "xl/workbook.xml"))},
          {"xl/workbook.xml", "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"/>"}},
         false, "", Reason::not_docx},
        {"dangling.docx", {{"_rels/.rels", good_rels}}, false, "", Reason::damaged},
        {"malformed-main.docx", {{"_rels/.rels", good_rels}, {"word/document.xml", good_doc.substr(0, 60)}},
         false, "", Reason::damaged},
        {"malformed-rels.docx", {{"_rels/.rels", "<Relationships"}, {"word/document.xml", good_doc}}, false, "",
         Reason::damaged},
    };
    for (const auto& c : cases) {
        fs::path path = tmp.path() / c.name;
        if (c.is_raw) tmp.write(c.name, c.raw);
        else test::write_zip(path, c.zip);
        auto out = read_body(path);
        EXPECT_FALSE(out.ok) << c.name;
        EXPECT_EQ(out.reason, c.reason) << c.name << ": " << reason_text(out.reason);
    }
    auto missing = read_body(tmp.path() / "missing.docx");
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.reason, Reason::cannot_open);
}

TEST(Package, UnreadableFileCannotBeOpened) {
    if (!test::file_modes_bind()) GTEST_SKIP() << "file modes do not bind this user";
    TempDir tmp;
    fs::path path = tmp.path() / "private.docx";
    test::write_docx(path, {test::para("x"), "", "", {}});
    fs::permissions(path, fs::perms::none);
    auto out = read_body(path);
    fs::permissions(path, fs::perms::owner_all);
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.reason, Reason::cannot_open);
}

TEST(Package, DeepNestingIsRefusedAsDamaged) {
    TempDir tmp;
    std::string deep;
    for (int i = 0; i < 1000; ++i) deep += "<w:sdt><w:sdtContent>";
    deep += test::para("deep");
    for (int i = 0; i < 1000; ++i) deep += "</w:sdtContent></w:sdt>";
    fs::path path = tmp.path() / "deep.docx";
    test::write_docx(path, {deep, "", "", {}});
    auto out = read_body(path);
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.reason, Reason::damaged);

    // Tables nested a few levels, as real documents have them, are fine.
    std::string nested = test::para("in");
    for (int i = 0; i < 20; ++i) nested = "<w:tbl><w:tr><w:tc>" + nested + "</w:tc></w:tr></w:tbl>";
    test::write_docx(path, {nested, "", "", {}});
    EXPECT_EQ(read_body(path).texts, std::vector<std::string>{"in"});
}

// Rewrites the uncompressed size (local header and central directory) of every entry.
void understate_sizes(const fs::path& path, std::uint32_t size) {
    std::string bytes = test::read_file(path);
    auto put32 = [&](std::size_t at) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((size >> (8 * i)) & 0xff);
    };
    for (std::size_t i = 0; i + 4 <= bytes.size(); ++i) {
        if (bytes.compare(i, 4, "PK\x03\x04") == 0) put32(i + 22);
        else if (bytes.compare(i, 4, "PK\x01\x02") == 0) put32(i + 24);
    }
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST(Package, PartsLargerThanTheCapAreRefused) {
    TempDir tmp;
    fs::path path = tmp.path() / "big.docx";
    const std::string payload(100000, 'a');
    test::write_zip(path, {{"big.xml", payload}});
    auto package = Package::open(path);
    ASSERT_TRUE(package);
    std::string out;
    EXPECT_TRUE(package->read("big.xml", out, payload.size()));
    EXPECT_EQ(out, payload);
    auto declared = package->read("big.xml", out, payload.size() - 1);
    EXPECT_FALSE(declared);
    EXPECT_EQ(declared.reason(), Reason::damaged);
    EXPECT_FALSE(package->read("absent.xml", out));

    // A part that says it is small but inflates to more than the cap.
    understate_sizes(path, 10);
    auto lying = Package::open(path);
    ASSERT_TRUE(lying);
    auto real = lying->read("big.xml", out, 1000);
    EXPECT_FALSE(real);
    EXPECT_EQ(real.reason(), Reason::damaged);
}

// The buffer grows with the real output, however far that is from the first room made for
// it, and holds only the part read, whatever it held before; a part whose real size is not
// the declared one is damaged, whichever way it errs, deflated or stored.
TEST(Package, PartsReadWholeOnlyWhenTheirRealSizeIsTheDeclaredOne) {
    TempDir tmp;
    std::string repetitive;
    for (int i = 0; repetitive.size() < (std::size_t(3) << 20); ++i) repetitive += "<w:p>" + std::to_string(i % 7) + "</w:p>";
    const std::string plain = "short stored part";
    const std::string medium = "<w:p>" + std::string(70'000, 'm') + "</w:p>";
    const fs::path path = tmp.path() / "sizes.zip";
    test::write_zip(path, {{"big.xml", repetitive}, {"medium.xml", medium}, {"small.xml", plain}});
    {
        // Stored, so that it is read through the streaming path.
        int error = 0;
        zip_t* archive = zip_open(test::zip_name(path).c_str(), 0, &error);
        ASSERT_NE(archive, nullptr);
        ASSERT_EQ(zip_set_file_compression(archive, zip_name_locate(archive, "small.xml", 0), ZIP_CM_STORE, 0), 0);
        ASSERT_EQ(zip_close(archive), 0);
    }
    auto package = Package::open(path);
    ASSERT_TRUE(package);
    std::string out;
    ASSERT_TRUE(package->read("big.xml", out));
    EXPECT_EQ(out, repetitive);
    ASSERT_TRUE(package->read("medium.xml", out));
    EXPECT_EQ(out, medium);
    ASSERT_TRUE(package->read("small.xml", out));
    EXPECT_EQ(out, plain);
    ASSERT_TRUE(package->read("big.xml", out));
    EXPECT_EQ(out, repetitive);

    const std::string original = test::read_file(path);
    struct Case { const char* part; std::uint32_t declared; };
    for (Case c : {Case{"big.xml", 200'000'000}, Case{"big.xml", std::uint32_t(repetitive.size() - 1)},
                   Case{"big.xml", std::uint32_t(repetitive.size() + 1)}, Case{"big.xml", 0},
                   Case{"small.xml", std::uint32_t(plain.size() + 1)}, Case{"small.xml", 3}}) {
        const fs::path lying = tmp.path() / "lying.zip";
        tmp.write("lying.zip", test::with_declared_size(original, c.part, c.declared));
        auto opened = Package::open(lying);
        ASSERT_TRUE(opened);
        auto read = opened->read(c.part, out);
        ASSERT_FALSE(read) << c.part << " " << c.declared;
        EXPECT_EQ(read.reason(), Reason::damaged);
    }
}

TEST(Package, DocumentRelationshipsResolvedAndExternalOnesLeftOut) {
    TempDir tmp;
    fs::path path = tmp.path() / "rels.docx";
    test::write_zip(path, {
        {"_rels/.rels", rels(rel("rId1", kRels + "officeDocument", "word/document.xml"))},
        {"word/document.xml", document_xml("")},
        {"word/_rels/document.xml.rels",
         rels(rel("rIdH", kRels + "header", "header1.xml") + rel("rIdA", kRels + "footer", "/word/footer1.xml") +
              rel("rIdC", kRels + "customXml", "../customXml/item1.xml") +
              rel("rIdL", kRels + "hyperlink", "https://example.com/", " TargetMode=\"External\""))},
    });
    auto package = Package::open(path);
    ASSERT_TRUE(package);
    auto main = main_part_name(*package);
    ASSERT_TRUE(main);
    auto list = relationships(*package, *main);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ(find_by_id(*list, "rIdH")->target, "word/header1.xml");
    EXPECT_EQ(find_by_id(*list, "rIdA")->target, "word/footer1.xml");
    EXPECT_EQ(find_by_id(*list, "rIdC")->target, "customXml/item1.xml");
    EXPECT_EQ(find_by_id(*list, "rIdH")->type, kRels + "header");
    EXPECT_EQ(find_by_id(*list, "rIdL"), nullptr);
    // A part without a relationships part has none.
    auto none = relationships(*package, "word/header1.xml");
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
}

}  // namespace
}  // namespace kestrane::docx
