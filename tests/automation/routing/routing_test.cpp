/*
 * Checks how routing splits a replace run between two backends. routing::is_legacy_document judges
 * a file by its first bytes and only then by its extension. Routed runs replace() through a
 * RoutingFactory over two RecordingFactory backends, each logging into its own CallLog, so each
 * log shows which documents that backend received.
 */
#include <gtest/gtest.h>

#include "automation/routing/routing_factory.h"
#include "common/plain_window.h"
#include "replace/replace_action.h"
#include "support/recording_backend.h"
#include "support/replace_window.h"
#include "support/temp_dir.h"

namespace kestrane {
namespace {

using test::CallLog;
using test::RecordingFactory;

// The content decides; a file of no known kind goes by its extension, in any case.
TEST(Routing, ByContentThenByExtension) {
    test::TempDir tmp;
    const std::string zip("PK\x03\x04", 4), compound("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    struct Case { const char* name; std::string content; bool legacy; };
    // Content outweighs the name: zip bytes in zip.doc give false, and compound bytes in
    // compound.docx give true. Rtf and html count as non-legacy even in a .doc. Plain text and
    // empty files fall back on the extension, matched without case on the file's own name, so
    // dir.docx/a.DOC is legacy and a.doc.docx is not.
    const Case cases[] = {
        {"zip.doc", zip, false},          {"compound.docx", compound, true}, {"compound.doc", compound, true},
        {"rtf.doc", "{\\rtf1}", false},  {"page.doc", "<html>", false},     {"empty.doc", "", true},
        {"dir.docx/a.DOC", "", true},     {"b.Doc", "text", true},           {"empty.docx", "", false},
        {"a.doc.docx", "", false},        {"a.dot", "", false},
    };
    for (const Case& c : cases) EXPECT_EQ(routing::is_legacy_document(tmp.write(c.name, c.content)), c.legacy) << c.name;
    // A file that cannot be read goes by its extension alone.
    EXPECT_TRUE(routing::is_legacy_document(tmp.path() / "missing.doc"));
    EXPECT_FALSE(routing::is_legacy_document(tmp.path() / "missing.docx"));
}

struct Routed {
    // Declared before window, because members start in declaration order and window's initializer
    // reads tmp.path().
    test::TempDir tmp;
    PlainWindow window;
    CallLog documents, legacy;
    Routed() : window(test::replace_window(tmp.path().string(), "x", "y", "替换页眉")) {}
    void go() {
        RecordingFactory docx(documents), doc(legacy);
        routing::RoutingFactory factory(docx, doc);
        replace(window, factory);
    }
};

// Each document gets the calls it would get from one backend, on the backend for its
// format; the office's instance is set up as the other was, and only once a .doc comes.
TEST(Routing, EachDocumentToItsBackend) {
    Routed run;
    run.tmp.write("a.docx");
    run.tmp.write("b.doc");
    run.go();
    const std::string root = run.tmp.path().string();
    auto calls_for = [](const std::string& path) {
        std::vector<std::string> lines = {"Open " + path};
        for (auto& line : test::target_calls("header", "x", "y")) lines.push_back(line);
        lines.push_back("Close");
        return lines;
    };
    // Each log has the same setup and Quit around its one document, and neither log holds the
    // other backend's document.
    std::vector<std::string> docx = {"create Word.Application", "Visible 0", "DisplayAlerts 0"};
    for (auto& line : calls_for(root + "/a.docx")) docx.push_back(line);
    docx.push_back("Quit");
    std::vector<std::string> doc = {"create Word.Application", "Visible 0", "DisplayAlerts 0"};
    for (auto& line : calls_for(root + "/b.doc")) doc.push_back(line);
    doc.push_back("Quit");
    EXPECT_EQ(run.documents.lines, docx);
    EXPECT_EQ(run.legacy.lines, doc);
}

TEST(Routing, NoOfficeWithoutDocFiles) {
    Routed run;
    run.tmp.write("a.docx");
    run.go();
    // Without a .doc there are no legacy calls at all, not even create Word.Application.
    EXPECT_TRUE(run.legacy.lines.empty());
    EXPECT_FALSE(run.documents.lines.empty());
}

}  // namespace
}  // namespace kestrane
