// Which path a .doc takes: stored by the native editor, handed to the fallback backend
// with every call made again, or left byte for byte as it was with a reason.
#include <gtest/gtest.h>

#include "docx/package/reason.h"
#include "native_doc_fixture.h"
#include "support/recording_backend.h"
#include "support/temp_dir.h"
#include "worddoc/doc_reader.h"

namespace kestrane {
namespace {

namespace fs = std::filesystem;
using test::DocLayout;

DocLayout sample() { return test::one_piece(u"one kestrel\rtwo\r"); }

docx::Expected<std::string> unchanged(std::string_view file, const std::vector<worddoc::TextEdit>&) {
    return std::string(file);
}

docx::Expected<std::string> refusing(std::string_view, const std::vector<worddoc::TextEdit>&) {
    return docx::Reason::doc_structure_kept;
}

docx::Expected<std::string> garbage(std::string_view, const std::vector<worddoc::TextEdit>&) {
    return std::string("not a compound file");
}

TEST(NativeDocPaths, RefusedNativelyNamedOrHandedOn) {
    const std::string structure(docx::reason_text(docx::Reason::doc_structure_kept));
    struct Case {
        const char* what;
        native_doc::DocEditor editor;
        std::string reason;
    } cases[] = {
        {"the editor refuses", refusing, structure},
        {"what it wrote reads otherwise", unchanged, native_doc::kNativeAltered},
        {"what it wrote does not read", garbage, native_doc::kNativeAltered},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool with_fallback : {false, true}) {
            SCOPED_TRACE(with_fallback ? "with a fallback" : "without one");
            test::TempDir tmp;
            const std::string bytes = test::doc_file(sample());
            const fs::path file = tmp.write("a.doc", bytes);
            test::CallLog log;
            test::RecordingFactory office(log);
            native_doc::NativeDocOptions options;
            options.editor = c.editor;
            if (with_fallback) options.fallback = &office;
            auto run = test::run_native(tmp.path(), "kestrel", "falcon", "替换正文", options);
            EXPECT_EQ(test::read_file(file), bytes);
            if (!with_fallback) {
                EXPECT_NE(run.window.pane.find(file.string() + "（未替换：" + c.reason + "）"), std::string::npos)
                    << run.window.pane;
                EXPECT_EQ(run.counts.refused, 1);
                continue;
            }
            // The fallback opens it and is given every call, reaching each target afresh.
            std::vector<std::string> expected = {"create Word.Application", "Visible 0", "DisplayAlerts 0",
                                                 "Open " + file.string()};
            for (const auto& line : test::target_calls("body", "kestrel", "falcon")) expected.push_back(line);
            expected.push_back("Close");
            std::vector<std::string> lines;
            for (const auto& line : log.lines)
                if (line.rfind("Quit", 0) != 0) lines.push_back(line);
            EXPECT_EQ(lines, expected);
            EXPECT_NE(run.window.pane.find(file.string() + "\n"), std::string::npos) << run.window.pane;
            EXPECT_EQ(run.counts.fallback, 1);
            EXPECT_EQ(run.counts.refused, 0);
        }
    }
}

TEST(NativeDocPaths, StoredNativelyOrNotAtAll) {
    test::TempDir tmp;
    const std::string bytes = test::doc_file(sample());
    const fs::path changed = tmp.write("changed.doc", bytes);
    const fs::path untouched = tmp.write("sub/untouched.doc", test::doc_file(test::one_piece(u"nothing here\r")));
    const std::string untouched_bytes = test::read_file(untouched);
    int edits = 0;
    native_doc::NativeDocOptions options;
    auto rebuild = test::rebuilding_editor(sample());
    options.editor = [&](std::string_view file, const std::vector<worddoc::TextEdit>& e) {
        ++edits;
        return rebuild(file, e);
    };
    auto run = test::run_native(tmp.path(), "kestrel", "falcon", "替换页眉、页脚和正文", options);
    EXPECT_EQ(test::body_of(changed), (std::vector<std::string>{"one falcon", "two"}));
    EXPECT_EQ(test::read_file(untouched), untouched_bytes);  // no hit: never written
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(run.counts.native, 2);
    EXPECT_EQ(run.counts.fallback + run.counts.refused, 0);
}

}  // namespace
}  // namespace kestrane
