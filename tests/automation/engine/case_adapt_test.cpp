// With letter case not matched, a replacement without upper-case letters takes the case of
// what it replaces.
#include <gtest/gtest.h>

#include "automation/engine/engine_application.h"
#include "support/docx_fixture.h"
#include "support/docx_inspect.h"
#include "support/temp_dir.h"

namespace kestrane {
namespace {

using Texts = std::vector<std::string>;

constexpr const char* kBody = "word/document.xml";

Texts replaced(const std::string& text, const std::string& find, const std::string& with) {
    test::TempDir tmp;
    auto doc = tmp.path() / "d.docx";
    test::write_docx(doc, test::DocxParts{test::para(text), "", "", {}});
    test::run_replace(tmp.path(), find, with, "替换正文");
    return test::story_texts(doc, kBody);
}

TEST(CaseAdapt, TheReplacementFollowsTheFoundTextsCase) {
    struct Case {
        const char* what;
        std::string text, find, with;
        std::string expected;
    };
    const Case cases[] = {
        {"lower, first upper, all upper", "kestrel Kestrel KESTREL", "kestrel", "falcon", "falcon Falcon FALCON"},
        {"a replacement with an upper-case letter is put in as given", "kestrel Kestrel KESTREL", "kestrel", "fAlcon",
         "fAlcon fAlcon fAlcon"},
        {"found text with a lower-case first letter", "kESTREL", "kestrel", "falcon", "falcon"},
        {"all upper counts letters only", "K-9", "k-9", "x-1", "X-1"},
        {"the first letter, not the first character", "(Kestrel)", "(kestrel)", "[falcon]", "[Falcon]"},
        {"no letters found: as given", "123", "123", "abc", "abc"},
        {"Chinese found text: as given", "中文", "中文", "kestrel", "kestrel"},
        {"found text starting with an uncased letter", "中Kestrel", "中kestrel", "falcon", "falcon"},
        {"Greek, by simple mappings", "ΣΟΦΙΑ Σοφια", "σοφια", "λογος", "ΛΟΓΟΣ Λογος"},
        {"the found text put back keeps its own case", "KESTREL Kestrel", "kestrel", "^& and falcon",
         "KESTREL AND FALCON Kestrel and falcon"},
        {"the replacement's first letter after a copy of the found text", "Kes", "kes", "(^&)x", "(Kes)x"},
    };
    for (const auto& c : cases) EXPECT_EQ(replaced(c.text, c.find, c.with), Texts{c.expected}) << c.what;
}

TEST(CaseAdapt, NotWhenLetterCaseIsMatched) {
    test::TempDir tmp;
    auto doc = tmp.path() / "d.docx";
    test::write_docx(doc, test::DocxParts{test::para("Kestrel kestrel"), "", "", {}});
    engine::EngineFactory factory;
    auto app = factory.create(automation::kWordProgId);
    auto document = app->Documents()->Open(doc);
    app->Selection()->Find()->Execute("Kestrel", true, false, false, false, false, true, automation::wdFindContinue,
                                      false, "falcon", automation::wdReplaceAll);
    document->Close();
    EXPECT_EQ(test::story_texts(doc, kBody), Texts{"falcon kestrel"});
}

}  // namespace
}  // namespace kestrane
