// A .doc whose document properties restrict its editing, through the native backend and
// locating: locked, or with its changes to be tracked (which no .doc path records), it is
// left byte for byte as it was and named; not enforced, it is replaced as usual.
#include <gtest/gtest.h>

#include "common/plain_window.h"
#include "locate/locate_action.h"
#include "native_doc_fixture.h"
#include "support/file_state.h"
#include "support/protected_doc.h"
#include "support/temp_dir.h"

namespace kestrane {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = KESTRANE_DOC_FIXTURES;

struct Case {
    const char* what;
    test::DopProtection protection;
    const char* reason;  // empty: replaced
};

// fEnforceDocProt with iDocProtCur, as newer files have them.
int enforced(int type) { return 0x08 | type << 4; }

TEST(DocRestriction, EachProtectionOfTheDocumentPropertiesInBothActions) {
    const Case cases[] = {
        {"none", {}, ""},
        {"forms (fProtEnabled)", {0x0200}, "文档已限制编辑（仅填写窗体）"},
        {"comments (fLockAtn)", {0x0010}, "文档已限制编辑（仅批注）"},
        {"read-only (fLockAtn read as read-only)", {0x0010, 0x01}, "文档已限制编辑（只读）"},
        {"tracked changes (fLockRev)", {0x4000}, "文档已限制编辑（仅修订），.doc文档暂不支持记录修订"},
        {"tracked changes, enforced", {0, 0, enforced(0)}, "文档已限制编辑（仅修订），.doc文档暂不支持记录修订"},
        {"comments, enforced", {0, 0, enforced(1)}, "文档已限制编辑（仅批注）"},
        {"forms, enforced", {0, 0, enforced(2)}, "文档已限制编辑（仅填写窗体）"},
        {"read-only, enforced", {0, 0, enforced(3)}, "文档已限制编辑（只读）"},
        {"read-only chosen, not enforced", {0, 0, 3 << 4}, ""},
        {"an unknown kind, enforced", {0, 0, enforced(7)}, ""},
    };
    test::TempDir tmp;
    const std::string original = test::read_file(kFixtures / "text.doc");
    std::vector<test::FileState> before;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        before.push_back(test::file_state(
            tmp.write("d" + std::to_string(i) + ".doc", test::protected_doc(original, cases[i].protection))));

    // Locating is unchanged by restrictions.
    PlainWindow locating;
    locating.directory = tmp.path().string();
    locating.filter = 2;
    locating.locate = "KESTRANE";
    position(locating);
    const auto run = test::run_native(tmp.path(), "KESTRANE", "FALCON", "替换正文", {});
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const fs::path doc = tmp.path() / ("d" + std::to_string(i) + ".doc");
        EXPECT_NE(locating.pane.find(doc.string() + "中第[8]段落存在关键字【KESTRANE】\n"), std::string::npos);
        const bool refused = *c.reason != '\0';
        const std::string line = doc.string() + (refused ? std::string("（未替换：") + c.reason + "）\n" : "\n");
        EXPECT_NE(run.window.pane.find(line), std::string::npos) << run.window.pane;
        if (refused) {
            EXPECT_EQ(test::file_state(doc), before[i]);
        } else {
            const auto body = test::body_of(doc);
            ASSERT_GE(body.size(), 8u);
            EXPECT_NE(body[7].find("FALCON"), std::string::npos) << body[7];
        }
    }
}

}  // namespace
}  // namespace kestrane
