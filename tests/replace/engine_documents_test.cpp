// The engine's object model used directly, as a caller other than the action might.
#include <gtest/gtest.h>

#include "docx_inspect.h"
#include "replace/engine/engine_application.h"
#include "support/docx_fixture.h"
#include "support/temp_dir.h"

namespace kestrane {
namespace {

using namespace automation;
using Texts = std::vector<std::string>;

// The arguments follow Word's Find.Execute order; the single true flag is Forward, and the call
// wraps around (wdFindContinue) and replaces every match (wdReplaceAll).
void replace_all(Find& find, const std::string& what, const std::string& with) {
    find.Execute(what, false, false, false, false, false, true, wdFindContinue, false, with, wdReplaceAll);
}

TEST(EngineDocuments, TwoOpenDocumentsKeepTheirOwnText) {
    testing::TempDir tmp;
    auto a = tmp.path() / "a.docx", b = tmp.path() / "b.docx";
    testing::write_docx(a, {testing::para("apple"), "", "", {}});
    testing::write_docx(b, {testing::para("banana"), "", "", {}});
    engine::EngineFactory factory;
    auto app = factory.create(kWordProgId);
    auto doc_a = app->Documents()->Open(a);
    // Each Selection is taken right after its Open, so selection_a stays bound to a after b is
    // opened.
    auto selection_a = app->Selection();
    auto doc_b = app->Documents()->Open(b);
    auto selection_b = app->Selection();
    // Searches that match nothing run first; later replacements must still work through the same
    // selections.
    replace_all(*selection_a->Find(), "none", "x");
    replace_all(*selection_b->Find(), "none", "x");
    replace_all(*selection_a->Find(), "apple", "pear");
    replace_all(*app->Selection()->Find(), "banana", "kiwi");  // the active one is b
    doc_a->Close();
    doc_b->Close();
    // Close() with no argument saves, so each file holds only its own replacement.
    EXPECT_EQ(testing::story_texts(a, "word/document.xml"), Texts{"pear"});
    EXPECT_EQ(testing::story_texts(b, "word/document.xml"), Texts{"kiwi"});
}

TEST(EngineDocuments, ClosedOrUnsupportedCallsFail) {
    testing::TempDir tmp;
    auto a = tmp.path() / "a.docx";
    testing::write_docx(a, {testing::para("apple"), "", "", {}});
    const std::string before = testing::read_file(a);
    engine::EngineFactory factory;
    // Only kWordProgId is accepted by the factory.
    EXPECT_THROW(factory.create("Excel.Application"), AutomationError);
    auto app = factory.create(kWordProgId);
    // No document is open yet, so there is no active one.
    EXPECT_THROW(app->ActiveDocument(), AutomationError);
    auto doc = app->Documents()->Open(a);
    auto find = app->Selection()->Find();
    // Whole words or wildcards are not built in: refused, not silently done otherwise.
    EXPECT_THROW(find->Execute("apple", false, true, false, false, false, true, wdFindContinue, false, "x",
                               wdReplaceAll), AutomationError);
    replace_all(*find, "apple", "pear");
    // wdDoNotSaveChanges discards the replacement, so the file keeps the bytes it had before.
    doc->Close(wdDoNotSaveChanges);
    EXPECT_EQ(testing::read_file(a), before);
    // The Find object outlives its document, but using it after the close throws.
    EXPECT_THROW(replace_all(*find, "apple", "pear"), AutomationError);
    EXPECT_THROW(doc->Close(), AutomationError);
    app->Quit();
    // After Quit, the application refuses to open documents.
    EXPECT_THROW(app->Documents()->Open(a), AutomationError);
}

}  // namespace
}  // namespace kestrane
