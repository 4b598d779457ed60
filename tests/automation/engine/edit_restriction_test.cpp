// A document whose settings restrict its editing: locked (read-only, comments, forms) it
// is left byte for byte as it was once a replacement would change it, and named; with
// tracked changes enforced every replacement is recorded as a revision; with the
// restriction not enforced it is replaced as usual. Locating reads them all alike.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/docx_fixture.h"
#include "support/docx_inspect.h"
#include "support/file_state.h"
#include "support/temp_dir.h"

namespace kestrane {
namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

constexpr const char* kHeading = "下列是已替换完成文档情况：\n\n";
constexpr const char* kStrictW = "http://purl.oclc.org/ooxml/wordprocessingml/main";

enum class Outcome { replaced, tracked, refused };

struct Case {
    const char* name;
    std::string settings;
    Outcome outcome;
    const char* reason = "";
};

std::string protection(const std::string& edit, const std::string& enforcement) {
    return "<w:documentProtection w:edit=\"" + edit + "\" w:enforcement=\"" + enforcement + "\"/>";
}

std::vector<Case> cases() {
    std::vector<Case> all;
    const std::pair<const char*, const char*> locked[] = {
        {"readOnly", "文档已限制编辑（只读）"}, {"comments", "文档已限制编辑（仅批注）"},
        {"forms", "文档已限制编辑（仅填写窗体）"}};
    for (const char* on : {"1", "true", "on"}) {
        for (const auto& [edit, reason] : locked)
            all.push_back({"", protection(edit, on), Outcome::refused, reason});
        all.push_back({"", protection("trackedChanges", on), Outcome::tracked});
        all.push_back({"", protection("none", on), Outcome::replaced});
    }
    for (const char* off : {"0", "false", "off"}) {
        for (const auto& [edit, reason] : locked) all.push_back({"", protection(edit, off), Outcome::replaced});
        all.push_back({"", protection("trackedChanges", off), Outcome::replaced});
    }
    all.push_back({"", "<w:documentProtection w:edit=\"readOnly\"/>", Outcome::replaced});
    all.push_back({"", "<w:documentProtection w:enforcement=\"1\"/>", Outcome::replaced});
    // A strict settings part, its own namespace declared.
    all.push_back({"", std::string("<s:documentProtection xmlns:s=\"") + kStrictW +
                           "\" s:edit=\"readOnly\" s:enforcement=\"true\"/>",
                   Outcome::refused, "文档已限制编辑（只读）"});
    // The first w:documentProtection counts; other settings around it change nothing.
    all.push_back({"", "<w:zoom w:percent=\"100\"/>" + protection("comments", "1") + protection("none", "0"),
                   Outcome::refused, "文档已限制编辑（仅批注）"});
    all.push_back({"", protection("readOnly", "1") + "<w:trackRevisions/>", Outcome::refused,
                   "文档已限制编辑（只读）"});
    return all;
}

std::string body(const std::string& text) {
    return test::para("before key after") + "<w:p><w:permStart w:id=\"1\" w:edGrp=\"everyone\"/><w:r><w:t>" + text +
           "</w:t></w:r><w:permEnd w:id=\"1\"/></w:p>";
}

// Each case in a document of its own, with "key" in an editable range and outside it.
TEST(EditRestriction, EachEnforcementAndEditKindInBothActions) {
    test::TempDir tmp;
    const auto all = cases();
    std::vector<test::FileState> before;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const fs::path doc = tmp.path() / ("d" + std::to_string(i) + ".docx");
        test::write_docx(doc, {body("in range key"), test::para("header key"), "", {}}, all[i].settings);
        before.push_back(test::file_state(doc));
    }
    // Locating is unchanged by restrictions.
    const auto located = test::run_locate(tmp.path(), "key");
    for (std::size_t i = 0; i < all.size(); ++i)
        EXPECT_NE(located.pane.find((tmp.path() / ("d" + std::to_string(i) + ".docx")).string() +
                                    "中第[1, 2]段落存在关键字【key】"),
                  std::string::npos)
            << all[i].settings;

    const auto result = test::run_replace(tmp.path(), "key", "lock");
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Case& c = all[i];
        SCOPED_TRACE(c.settings);
        const fs::path doc = tmp.path() / ("d" + std::to_string(i) + ".docx");
        const std::string line = doc.string() + (c.outcome == Outcome::refused
                                                     ? std::string("（未替换：") + c.reason + "）\n"
                                                     : std::string("\n"));
        EXPECT_NE(result.pane.find(line), std::string::npos) << result.pane;
        if (c.outcome == Outcome::refused) {
            EXPECT_EQ(test::file_state(doc), before[i]);
            continue;
        }
        EXPECT_EQ(test::story_texts(doc, "word/document.xml"), (Texts{"before lock after", "in range lock"}));
        EXPECT_EQ(test::story_texts(doc, "word/header1.xml"), Texts{"header lock"});
        const std::string xml = test::part_xml(doc, "word/document.xml");
        const bool tracked = xml.find("<w:delText") != std::string::npos && xml.find("<w:ins ") != std::string::npos;
        EXPECT_EQ(tracked, c.outcome == Outcome::tracked);
    }
}

// A locked document is named only when a replacement would change it; one that holds no
// find text is passed as any other, and nothing is written to either.
TEST(EditRestriction, ALockedDocumentWithoutAHitIsPassedUnchanged) {
    test::TempDir tmp;
    const fs::path doc = tmp.path() / "locked.docx";
    test::write_docx(doc, {test::para("nothing here"), test::para("key in the header"), "", {}},
                     protection("readOnly", "1"));
    const test::FileState before = test::file_state(doc);
    for (const char* mode : {"替换正文", "替换页眉", "替换页眉、页脚和正文"}) {
        SCOPED_TRACE(mode);
        const bool header = std::string(mode) != "替换正文";
        const auto result = test::run_replace(tmp.path(), "key", "lock", mode);
        EXPECT_EQ(result.pane, kHeading + doc.string() + (header ? "（未替换：文档已限制编辑（只读））" : "") + "\n");
        EXPECT_EQ(test::file_state(doc), before);
    }
}

}  // namespace
}  // namespace kestrane
