// The engine's object model used directly, as a caller other than the action might.
#include <gtest/gtest.h>

#include "support/docx_inspect.h"
#include "automation/engine/engine_application.h"
#include "support/docx_fixture.h"
#include "support/temp_dir.h"

namespace kestrane {
namespace {

using namespace automation;
using Texts = std::vector<std::string>;

void replace_all(Find& find, const std::string& what, const std::string& with) {
    find.Execute(what, false, false, false, false, false, true, wdFindContinue, false, with, wdReplaceAll);
}

TEST(EngineDocuments, TwoOpenDocumentsKeepTheirOwnText) {
    test::TempDir tmp;
    auto a = tmp.path() / "a.docx", b = tmp.path() / "b.docx";
    test::write_docx(a, {test::para("apple"), "", "", {}});
    test::write_docx(b, {test::para("banana"), "", "", {}});
    engine::EngineFactory factory;
    auto app = factory.create(kWordProgId);
    auto doc_a = app->Documents()->Open(a);
    auto selection_a = app->Selection();
    auto doc_b = app->Documents()->Open(b);
    auto selection_b = app->Selection();
    replace_all(*selection_a->Find(), "none", "x");
    replace_all(*selection_b->Find(), "none", "x");
    replace_all(*selection_a->Find(), "apple", "pear");
    replace_all(*app->Selection()->Find(), "banana", "kiwi");  // the active one is b
    doc_a->Close();
    doc_b->Close();
    EXPECT_EQ(test::story_texts(a, "word/document.xml"), Texts{"pear"});
    EXPECT_EQ(test::story_texts(b, "word/document.xml"), Texts{"kiwi"});
}

TEST(EngineDocuments, ClosedOrUnsupportedCallsFail) {
    test::TempDir tmp;
    auto a = tmp.path() / "a.docx";
    test::write_docx(a, {test::para("apple"), "", "", {}});
    const std::string before = test::read_file(a);
    engine::EngineFactory factory;
    EXPECT_THROW(factory.create("Excel.Application"), AutomationError);
    auto app = factory.create(kWordProgId);
    EXPECT_THROW(app->ActiveDocument(), AutomationError);
    auto doc = app->Documents()->Open(a);
    auto find = app->Selection()->Find();
    // Whole words or wildcards are not built in: refused, not silently done otherwise.
    EXPECT_THROW(find->Execute("apple", false, true, false, false, false, true, wdFindContinue, false, "x",
                               wdReplaceAll), AutomationError);
    replace_all(*find, "apple", "pear");
    doc->Close(wdDoNotSaveChanges);
    EXPECT_EQ(test::read_file(a), before);
    EXPECT_THROW(replace_all(*find, "apple", "pear"), AutomationError);
    EXPECT_THROW(doc->Close(), AutomationError);
    app->Quit();
    EXPECT_THROW(app->Documents()->Open(a), AutomationError);
}

}  // namespace
}  // namespace kestrane
