// A document whose settings track changes gets each replacement as a revision: the found
// runs in a w:del (their text as w:delText, their properties kept), the replacement in a
// w:ins after them.
#include <gtest/gtest.h>
#include <zip.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>

#include <pugixml.hpp>

#include "automation/engine/revision_marks.h"
#include "automation/engine/user_name.h"
#include "support/doc_conversion.h"
#include "support/docx_fixture.h"
#include "support/docx_inspect.h"
#include "support/temp_dir.h"

namespace kestrane {
namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

constexpr const char* kBody = "word/document.xml";
constexpr const char* kTrack = "<w:trackRevisions/>";

void write_with_settings(const fs::path& doc, const test::DocxParts& parts, const std::string& settings) {
    test::write_docx(doc, parts, settings);
}

// The element children of a node, as "name" or "name:text" for text elements.
std::vector<std::string> shape(pugi::xml_node node) {
    std::vector<std::string> out;
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        std::string name = child.name();
        if (name == "w:t" || name == "w:delText") name += std::string(":") + child.text().get();
        out.push_back(name);
    }
    return out;
}

pugi::xml_node first_paragraph(pugi::xml_document& xml, const std::string& bytes) {
    EXPECT_TRUE(xml.load_string(bytes.c_str(), pugi::parse_default | pugi::parse_ws_pcdata_single));
    return xml.select_node("//w:p").node();
}

std::string expected_author() {
    std::string name = engine::system_user_name();
    return name.empty() ? "Kestrane" : name;
}

TEST(TrackedChanges, TheFoundTextIsDeletedAndTheReplacementInserted) {
    test::TempDir tmp;
    auto doc = tmp.path() / "d.docx";
    const std::string body =
        "<w:p><w:r><w:rPr><w:b/></w:rPr><w:t>Hello world</w:t></w:r><w:bookmarkStart w:id=\"41\" w:name=\"m\"/>"
        "<w:bookmarkEnd w:id=\"41\"/></w:p>";
    write_with_settings(doc, test::DocxParts{body, "", "", {}}, kTrack);
    const auto before = std::chrono::system_clock::now();
    auto result = test::run_replace(tmp.path(), "world", "there", "替换正文");
    EXPECT_EQ(result.notices, Texts{"文档已经替换完成^_^"});
    // Locating reads the insertion and leaves the deletion out.
    EXPECT_EQ(test::story_texts(doc, kBody), Texts{"Hello there"});

    pugi::xml_document xml;
    pugi::xml_node p = first_paragraph(xml, test::part_xml(doc, kBody));
    EXPECT_EQ(shape(p), (std::vector<std::string>{"w:r", "w:del", "w:ins", "w:bookmarkStart", "w:bookmarkEnd"}));
    pugi::xml_node del = p.child("w:del"), ins = p.child("w:ins");
    EXPECT_EQ(shape(del.child("w:r")), (std::vector<std::string>{"w:rPr", "w:delText:world"}));
    EXPECT_EQ(shape(ins.child("w:r")), (std::vector<std::string>{"w:rPr", "w:t:there"}));
    EXPECT_TRUE(ins.child("w:r").child("w:rPr").child("w:b"));
    EXPECT_EQ(shape(p.child("w:r")), (std::vector<std::string>{"w:rPr", "w:t:Hello "}));

    // Ids above those the part holds, each its own; author and date on both.
    const long long del_id = del.attribute("w:id").as_llong(), ins_id = ins.attribute("w:id").as_llong();
    EXPECT_GT(del_id, 41);
    EXPECT_GT(ins_id, 41);
    EXPECT_NE(del_id, ins_id);
    for (pugi::xml_node change : {del, ins}) {
        EXPECT_EQ(std::string(change.attribute("w:author").value()), expected_author());
        const std::string date = change.attribute("w:date").value();
        EXPECT_TRUE(std::regex_match(date, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)"))) << date;
        EXPECT_GE(date, engine::revision_date(before - std::chrono::seconds(1)));
        EXPECT_LE(date, engine::revision_date(std::chrono::system_clock::now()));
    }
}

TEST(TrackedChanges, RunsOfEachFormattingAreDeletedWithTheirProperties) {
    test::TempDir tmp;
    auto doc = tmp.path() / "d.docx";
    const std::string body = "<w:p><w:r><w:rPr><w:b/></w:rPr><w:t>Hel</w:t></w:r><w:r><w:rPr><w:i/></w:rPr>"
                             "<w:t>lo</w:t><w:tab/><w:t>you</w:t></w:r></w:p>";
    write_with_settings(doc, test::DocxParts{body, "", "", {}}, kTrack);
    test::run_replace(tmp.path(), "hello^t", "Bye ", "替换正文");
    EXPECT_EQ(test::story_texts(doc, kBody), Texts{"Bye you"});
    pugi::xml_document xml;
    pugi::xml_node p = first_paragraph(xml, test::part_xml(doc, kBody));
    EXPECT_EQ(shape(p), (std::vector<std::string>{"w:del", "w:ins", "w:r"}));
    // One deletion holding the three found runs; the tab stays a tab in it.
    std::vector<std::vector<std::string>> deleted;
    for (pugi::xml_node run : p.child("w:del").children("w:r")) deleted.push_back(shape(run));
    EXPECT_EQ(deleted, (std::vector<std::vector<std::string>>{
                           {"w:rPr", "w:delText:Hel"}, {"w:rPr", "w:delText:lo"}, {"w:rPr", "w:tab"}}));
    EXPECT_TRUE(p.child("w:del").first_child().child("w:rPr").child("w:b"));
    EXPECT_TRUE(p.child("w:ins").child("w:r").child("w:rPr").child("w:b"));  // the first found run's
    EXPECT_EQ(shape(p.child("w:r")), (std::vector<std::string>{"w:rPr", "w:t:you"}));
}

TEST(TrackedChanges, HeadersAndLaterPairsToo) {
    test::TempDir tmp;
    auto doc = tmp.path() / "d.docx";
    write_with_settings(doc, test::DocxParts{test::para("a x a"), test::para("a"), "", {}}, kTrack);
    // The second pair finds what the first one put in: changing one's own insertion is
    // no new change, so each "a" ends as one deletion and one insertion of "c".
    test::run_replace(tmp.path(), "a.b", "b.c");
    EXPECT_EQ(test::story_texts(doc, kBody), Texts{"c x c"});
    EXPECT_EQ(test::story_texts(doc, "word/header1.xml"), Texts{"c"});
    const std::string header = test::part_xml(doc, "word/header1.xml");
    EXPECT_NE(header.find("<w:delText>a</w:delText>"), std::string::npos) << header;

    pugi::xml_document xml;
    pugi::xml_node p = first_paragraph(xml, test::part_xml(doc, kBody));
    EXPECT_EQ(shape(p), (std::vector<std::string>{"w:del", "w:ins", "w:r", "w:del", "w:ins"}));
    std::set<std::string> ids;
    for (pugi::xml_node change : p.children()) {
        if (std::string(change.name()) == "w:r") continue;
        ids.insert(change.attribute("w:id").value());
        const char* text = std::string(change.name()) == "w:del" ? "w:delText:a" : "w:t:c";
        EXPECT_EQ(shape(change.child("w:r")), (std::vector<std::string>{text}));
    }
    EXPECT_EQ(ids.size(), 4u);
}

TEST(TrackedChanges, AnotherAuthorsInsertionIsDeletedAsAChange) {
    test::TempDir tmp;
    auto doc = tmp.path() / "d.docx";
    const std::string body = "<w:p><w:ins w:id=\"7\" w:author=\"Someone Else\" w:date=\"2020-01-01T00:00:00Z\">"
                             "<w:r><w:t>ab</w:t></w:r></w:ins></w:p>";
    write_with_settings(doc, test::DocxParts{body, "", "", {}}, kTrack);
    test::run_replace(tmp.path(), "b", "c", "替换正文");
    EXPECT_EQ(test::story_texts(doc, kBody), Texts{"ac"});
    pugi::xml_document xml;
    pugi::xml_node p = first_paragraph(xml, test::part_xml(doc, kBody));
    pugi::xml_node theirs = p.child("w:ins");
    EXPECT_EQ(std::string(theirs.attribute("w:author").value()), "Someone Else");
    EXPECT_EQ(shape(theirs), (std::vector<std::string>{"w:r", "w:del", "w:ins"}));
    EXPECT_EQ(std::string(theirs.child("w:del").attribute("w:author").value()), expected_author());
}

TEST(TrackedChanges, OnlyWhenTheSettingsSaySo) {
    for (const std::string settings : {"<w:trackRevisions w:val=\"false\"/>", "<w:trackRevisions w:val=\"0\"/>",
                                       "<w:zoom w:percent=\"100\"/>"}) {
        test::TempDir tmp;
        auto doc = tmp.path() / "d.docx";
        write_with_settings(doc, test::DocxParts{test::para("ab"), "", "", {}}, settings);
        test::run_replace(tmp.path(), "b", "c", "替换正文");
        EXPECT_EQ(test::part_xml(doc, kBody).find("w:del"), std::string::npos) << settings;
        EXPECT_EQ(test::story_texts(doc, kBody), Texts{"ac"}) << settings;
    }
    for (const std::string settings : {"<w:trackRevisions w:val=\"true\"/>", "<w:trackRevisions w:val=\"on\"/>"}) {
        test::TempDir tmp;
        auto doc = tmp.path() / "d.docx";
        write_with_settings(doc, test::DocxParts{test::para("ab"), "", "", {}}, settings);
        test::run_replace(tmp.path(), "b", "c", "替换正文");
        EXPECT_NE(test::part_xml(doc, kBody).find("<w:delText>b</w:delText>"), std::string::npos) << settings;
    }
}

TEST(TrackedChanges, AnEmptyReplacementIsADeletionOnly) {
    test::TempDir tmp;
    auto doc = tmp.path() / "d.docx";
    write_with_settings(doc, test::DocxParts{test::para("abc"), "", "", {}}, kTrack);
    test::run_replace(tmp.path(), "b.z", ".z", "替换正文");
    EXPECT_EQ(test::story_texts(doc, kBody), Texts{"ac"});
    const std::string xml = test::part_xml(doc, kBody);
    EXPECT_NE(xml.find("<w:delText>b</w:delText>"), std::string::npos) << xml;
    EXPECT_EQ(xml.find("w:ins"), std::string::npos) << xml;
}

TEST(TrackedChanges, AttributesAreNamespacedInADocumentOfTheDefaultNamespace) {
    test::TempDir tmp;
    auto doc = tmp.path() / "d.docx";
    const std::string w = test::kW;
    const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    const std::string rels_ns = "http://schemas.openxmlformats.org/package/2006/relationships";
    test::write_zip(doc, {
        {"[Content_Types].xml",
         "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default Extension=\"rels\" "
         "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/><Default Extension=\"xml\" "
         "ContentType=\"application/xml\"/></Types>"},
        {"_rels/.rels", "<Relationships xmlns=\"" + rels_ns + "\"><Relationship Id=\"rId1\" Type=\"" + rel +
                            "/officeDocument\" Target=\"word/document.xml\"/></Relationships>"},
        {"word/_rels/document.xml.rels", "<Relationships xmlns=\"" + rels_ns + "\"><Relationship Id=\"rId2\" Type=\"" +
                                             rel + "/settings\" Target=\"settings.xml\"/></Relationships>"},
        {"word/settings.xml", "<settings xmlns=\"" + w + "\"><trackRevisions/></settings>"},
        {"word/document.xml", "<document xmlns=\"" + w + "\"><body><p><r><t>a x</t></r></p></body></document>"},
    });
    test::run_replace(tmp.path(), "x", "y", "替换正文");
    EXPECT_EQ(test::story_texts(doc, kBody), Texts{"a y"});
    pugi::xml_document xml;
    ASSERT_TRUE(xml.load_string(test::part_xml(doc, kBody).c_str()));
    pugi::xml_node del = xml.select_node("//del").node();
    ASSERT_TRUE(del);
    // The prefix the change's attributes use is bound to the document's namespace.
    EXPECT_EQ(std::string(del.attribute("xmlns:w").value()), w);
    EXPECT_TRUE(del.attribute("w:id"));
    EXPECT_TRUE(del.attribute("w:author"));
    EXPECT_TRUE(xml.select_node("//ins[@w:id]"));
}

// The stored document opens in an office suite, which shows both revisions.
TEST(TrackedChanges, AnOfficeSuiteReadsTheRevisions) {
    if (!test::have_soffice()) GTEST_SKIP() << "no office suite installed";
    test::TempDir tmp;
    auto doc = tmp.path() / "d.docx";
    write_with_settings(doc, test::DocxParts{test::para("Hello world"), "", "", {}}, kTrack);
    test::run_replace(tmp.path(), "world", "there", "替换正文");
    test::convert_with_office({doc}, tmp.path() / "out", "fodt", ".fodt");
    if (::testing::Test::HasFatalFailure()) return;
    std::ifstream in(tmp.path() / "out" / "d.fodt");
    const std::string flat{std::istreambuf_iterator<char>(in), {}};
    ASSERT_FALSE(flat.empty());
    EXPECT_NE(flat.find("<text:deletion>"), std::string::npos);
    EXPECT_NE(flat.find("<text:insertion>"), std::string::npos);
    EXPECT_NE(flat.find(">world<"), std::string::npos);
    EXPECT_NE(flat.find("there"), std::string::npos);
    EXPECT_NE(flat.find("<dc:creator>" + expected_author() + "</dc:creator>"), std::string::npos);
}

}  // namespace
}  // namespace kestrane
