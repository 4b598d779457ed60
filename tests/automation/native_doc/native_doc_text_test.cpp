// Matching in the native .doc backend: the engine's rules over the reader's text, never
// across what gives no text unless a code names it. The documents are the builder's; the
// edits are written by a stand-in editor, and what it wrote is read back.
#include <gtest/gtest.h>

#include "automation/automation_reasons.h"
#include "native_doc_fixture.h"
#include "support/temp_dir.h"
#include "worddoc/sprm.h"

namespace kestrane {
namespace {

namespace fs = std::filesystem;
using test::DocLayout;
using test::one_piece;
using Texts = std::vector<std::string>;

DocLayout with_run(std::u16string text, std::uint32_t cp, std::uint32_t cp_end, std::string grpprl) {
    DocLayout layout = one_piece(std::move(text));
    layout.runs = {{cp, cp_end, std::move(grpprl)}};
    return layout;
}

struct Case {
    const char* what;
    DocLayout layout;
    std::string find, replacement;
    Texts expected;      // the body as it reads after replacement
    std::string reason;  // or the reason the document is named with, left as it was
};

TEST(NativeDocText, EngineRulesOverTheReadersText) {
    const std::string special = test::sprm_on(worddoc::kSprmCFSpec);
    const std::string deleted = test::sprm_on(worddoc::kSprmCFRMarkDel);
    const Case cases[] = {
        {"letter case folded, case adapted", one_piece(u"Kestrel kestrel KESTREL\r"), "kestrel", "falcon",
         {"Falcon falcon FALCON"}, ""},
        {"a replacement with upper case kept as it is", one_piece(u"kestrel\r"), "KESTREL", "FaLcon", {"FaLcon"}, ""},
        {"straight quotes find curly ones", one_piece(u"\x201Cq\x201D 'x\x2019\r"), "\"q\" 'x'", "Z", {"Z"}, ""},
        {"Chinese text", one_piece(u"\x4E2D\x6587\x6587\x6863\r"), "文档", "文件", {"中文文件"}, ""},
        {"never across a paragraph end", one_piece(u"ab\rcd\r"), "bc", "X", {"ab", "cd"}, ""},
        {"never across a cell end", one_piece(u"ab\x07" u"cd\x07\x07\r"), "bc", "X", {"ab", "cd", "", ""}, ""},
        {"tabs by ^t, line breaks by ^l", one_piece(u"a\tb\x0b" u"c\r"), "a^tb^l", "^l", {"\nc"}, ""},
        {"found text by ^&", one_piece(u"ab\r"), "b", "[^&]", {"a[b]"}, ""},
        {"field result replaced, its code and marks kept", one_piece(u"x \x13 REF a \x14" u"aaa\x15 a\r"), "a", "b",
         {"x bbb b"}, ""},
        {"never across a field mark", one_piece(u"ab\x13 REF \x14" u"cd\x15\r"), "bc", "X", {"abcd"}, ""},
        {"page numbers are never matched", one_piece(u"p\x13 PAGE \x14" u"12\x15\r"), "1", "X", {"p\xEF\xBF\xBE"}, ""},
        {"never across a special character", with_run(u"a\x01" u"b\r", 1, 2, special), "ab", "X", {"ab"}, ""},
        {"^? does not match a special character", with_run(u"a\x01" u"b\r", 1, 2, special), "a^?b", "X", {"ab"}, ""},
        {"deleted text kept, never matched across", with_run(u"abxc\r", 2, 3, deleted), "bc", "X", {"abc"}, ""},
        {"^w takes the longest run", one_piece(u"a \t  b\r"), "a^wb", "ab", {"ab"}, ""},
        {"later pairs work on what earlier ones made", one_piece(u"ab\r"), "a.bb", "b.X", {"X"}, ""},
        {"a character outside the basic plane", one_piece(u"x\xD83D\xDE00y\r"), "\xF0\x9F\x98\x80", "z", {"xzy"}, ""},
        {"one byte a character (code page 1252)", one_piece(u"caf\xe9 ok\r", true), "\xC3\x89", "e",
         {"cafe ok"}, ""},
        {"^p is not done", one_piece(u"ab\r"), "a^p", "X", {}, automation::kFindUnsupported},
        {"an unknown code", one_piece(u"ab\r"), "a^x", "X", {}, automation::kFindInvalid},
        {"^& over a symbol", with_run(u"a(b\r", 1, 2, test::sprm_symbol(0xF028)), "a^?b", "^&", {},
         automation::kReplacementUnsupported},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir tmp;
        const std::string bytes = test::doc_file(c.layout);
        const fs::path file = tmp.write("a.doc", bytes);
        native_doc::NativeDocOptions options;
        options.editor = test::rebuilding_editor(c.layout);
        auto run = test::run_native(tmp.path(), c.find, c.replacement, "替换正文", options);
        if (c.reason.empty()) {
            EXPECT_NE(run.window.pane.find(file.string() + "\n"), std::string::npos) << run.window.pane;
            EXPECT_EQ(test::body_of(file), c.expected);
        } else {
            EXPECT_NE(run.window.pane.find(file.string() + "（未替换：" + c.reason + "）"), std::string::npos)
                << run.window.pane;
            EXPECT_EQ(test::read_file(file), bytes);
            EXPECT_EQ(run.counts.refused, 1);
        }
    }
}

}  // namespace
}  // namespace kestrane
