// A .doc whose document properties restrict its editing, through the office: the office
// is never asked to store it, and it is named once a call would change it.
#include <gtest/gtest.h>

#include "automation/office/office_factory.h"
#include "office_fixtures.h"
#include "replace/replace_action.h"
#include "support/file_state.h"
#include "support/protected_doc.h"
#include "support/replace_window.h"
#include "support/temp_dir.h"

namespace kestrane {
namespace {

namespace fs = std::filesystem;

TEST(OfficeRestriction, ARestrictedDocumentIsNamedOnlyWhenACallWouldChangeIt) {
    if (test::office_fixtures().empty()) GTEST_SKIP() << "the office suite is not installed";
    test::TempDir tmp;
    const std::string marks = test::read_file(test::office_fixtures() / "marks.doc");
    const fs::path forms = tmp.write("forms.doc", test::protected_doc(marks, {0x0200}));
    const fs::path tracked = tmp.write("tracked.doc", test::protected_doc(marks, {0, 0, 0x08}));
    const test::FileState forms_before = test::file_state(forms), tracked_before = test::file_state(tracked);
    struct Run { const char* find; bool hit; };
    for (const Run& run : {Run{"nowhere", false}, Run{"Body mark", true}}) {
        SCOPED_TRACE(run.find);
        PlainWindow window = test::replace_window(tmp.path().string(), run.find, "changed", "替换正文");
        office::OfficeFactory factory;
        replace(window, factory);
        const std::string forms_line =
            forms.string() + (run.hit ? "（未替换：文档已限制编辑（仅填写窗体））\n" : "\n");
        const std::string tracked_line =
            tracked.string() + (run.hit ? "（未替换：文档已限制编辑（仅修订），.doc文档暂不支持记录修订）\n" : "\n");
        EXPECT_NE(window.pane.find(forms_line), std::string::npos) << window.pane;
        EXPECT_NE(window.pane.find(tracked_line), std::string::npos) << window.pane;
        EXPECT_EQ(test::file_state(forms), forms_before);
        EXPECT_EQ(test::file_state(tracked), tracked_before);
    }
}

}  // namespace
}  // namespace kestrane
