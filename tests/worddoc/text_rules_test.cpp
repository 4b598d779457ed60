#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "worddoc/doc_reader.h"
#include "worddoc/sprm.h"
#include "doc_builder.h"

namespace kestrane::worddoc {
namespace {

using test::DocPiece;
using test::DocLayout;
using Texts = std::vector<std::string>;

Texts read_texts(const std::string& file) {
    DocReader reader;
    Texts texts;
    auto result = reader.read_bytes(file, [&](std::string_view t) { texts.emplace_back(t); });
    EXPECT_TRUE(result) << (result ? "" : docx::reason_text(result.reason()));
    return texts;
}

DocLayout one_piece(std::u16string text, bool compressed = false) {
    DocLayout layout;
    layout.pieces = {{std::move(text), compressed}};
    return layout;
}

const std::string kRowEnd = test::sprm_on(kSprmPFTtp);
const std::string kInnerRowEnd = test::sprm_on(kSprmPFInnerTtp);

TEST(DocText, ParagraphsBreaksAndFields) {
    struct Case { const char* what; DocLayout layout; Texts expected; };
    DocLayout cells = one_piece(u"a\x07" u"b\rc\x07\x07" u"after\r");
    cells.paragraphs = {{6, kRowEnd}};
    DocLayout nested = one_piece(u"in\rx\ry\rrow\rout\x07\x07\r");
    nested.paragraphs = {{10, kInnerRowEnd}, {15, kRowEnd}};  // the inner row end holds text
    DocLayout sections = one_piece(u"one\x0ctwo\x0cthree\r");
    sections.section_ends = {8, 15};
    DocLayout reversed;
    reversed.pieces = {{u"first ", true}, {u"中文 ", false}, {u"last\r", true}};
    reversed.reversed = true;
    DocLayout body_only = one_piece(u"body\rfootnote text\r");
    body_only.body_length = 5;
    const Case cases[] = {
        {"marks and breaks", one_piece(u"a\tb\x0b" u"c\r\rd\x0e" u"e\x0c" u"f\r"), {"a\tb\nc", "", "d\ne\nf"}},
        {"cell ends are paragraphs, row ends are not", cells, {"a", "b", "c", "after"}},
        {"nested rows", nested, {"in", "x", "y", "out", ""}},
        {"section ends end paragraphs, other page breaks are line feeds", sections, {"one\ntwo", "three"}},
        {"field code left out, result kept", one_piece(u"p \x13 PAGE \x14" u"7\x15 q\r"), {"p 7 q"}},
        {"nested field codes", one_piece(u"\x13 IF \x13 PAGE \x14" u"1\x15 = 1 \x14yes\x15!\r"), {"yes!"}},
        {"field without separator", one_piece(u"a\x13 TOC \x15" u"b\r"), {"ab"}},
        {"stray separator and end", one_piece(u"a\x14" u"b\x15" u"c\r"), {"abc"}},
        {"other controls have no text", one_piece(u"a\x01\x02\x1e\x1f" u"b\r"), {"ab"}},
        {"code page 1252", one_piece(u"\x80 \x93q\x94 \xe9\x81\r", true), {"€ “q” é\xC2\x81"}},
        {"pieces stored out of order", reversed, {"first 中文 last"}},
        {"surrogate pair", one_piece(u"\xD83D\xDE00 \xD83D!\xDE00\r"), {"😀 \xEF\xBF\xBD!\xEF\xBF\xBD"}},
        {"body story only", body_only, {"body"}},
        {"text after the last mark", one_piece(u"one\rtwo"), {"one", "two"}},
        {"empty body", one_piece(u""), {}},
    };
    for (const auto& c : cases) EXPECT_EQ(read_texts(test::doc_file(c.layout)), c.expected) << c.what;
}

TEST(DocText, CharacterPropertiesLeaveTextOut) {
    // "keep" deleted special symbol "keep": runs over cp [4, 11), [11, 12), [12, 13).
    DocLayout layout = one_piece(u"keepdeleted\x01(keep\r");
    layout.runs = {{4, 11, test::sprm_on(kSprmCFRMarkDel)},
                 {11, 12, test::sprm_on(kSprmCFSpec)},
                 {12, 13, test::sprm_on(kSprmCFSpec) + test::sprm_symbol(0xF04A)}};
    EXPECT_EQ(read_texts(test::doc_file(layout)), Texts{"keepkeep"});

    // A symbol written as a font's character without the special flag is left out too,
    // and a deleted paragraph mark still ends its paragraph, as in the .docx model.
    DocLayout marks = one_piece(u"a\xF04A" u"b\rc\r");
    marks.runs = {{1, 2, test::sprm_symbol(0xF04A)}, {3, 4, test::sprm_on(kSprmCFRMarkDel)}};
    EXPECT_EQ(read_texts(test::doc_file(marks)), (Texts{"ab", "c"}));

    // Switches set off, and modifiers before and after with operands of every size.
    DocLayout off = one_piece(u"shown\r");
    std::string grpprl = "\x02\x44\x10\x00";  // a 16-bit operand
    grpprl += std::string("\x00\x08\x00", 3);  // deleted: off
    grpprl += "\x03\xC6\x02\xAA\xBB";          // variable: a size byte and two bytes
    grpprl += "\x01\x6A\x00\x00\x00\x00";      // a 32-bit operand
    off.runs = {{0, 5, grpprl}};
    EXPECT_EQ(read_texts(test::doc_file(off)), Texts{"shown"});
}

TEST(DocText, PiecePropertiesWinOverTheRuns) {
    // A group of the piece table (index 1), one modifier of the short list (deleted, on),
    // and a group that turns off the deletion the run's properties set.
    DocLayout layout;
    layout.piece_groups = {test::sprm_on(kSprmCFSpec), test::sprm_on(kSprmCFRMarkDel),
                         std::string("\x00\x08\x00", 3)};
    layout.pieces = {{u"kept ", false, 0},
                   {u"group ", false, 1 | 1 << 1},
                   {u"single ", true, 0x41 << 1 | 1 << 8},
                   {u"undeleted\r", false, 1 | 2 << 1}};
    layout.runs = {{18, 28, test::sprm_on(kSprmCFRMarkDel)}};
    EXPECT_EQ(read_texts(test::doc_file(layout)), Texts{"kept undeleted"});

    // A row end given by the piece: its paragraph is dropped.
    DocLayout row = one_piece(u"cell\x07\x07" u"after\r");
    row.pieces = {{u"cell\x07", false, 0}, {u"\x07", false, 0x19 << 1 | 1 << 8}, {u"after\r", false, 0}};
    EXPECT_EQ(read_texts(test::doc_file(row)), (Texts{"cell", "after"}));
}

}  // namespace
}  // namespace kestrane::worddoc

namespace kestrane::worddoc {
namespace {

// For the check of a stored copy, page numbers read as one stand-in, since each layout
// stores its own; locating still reads them as they stand.
TEST(DocText, StoriesMaskPageNumberResults) {
    DocLayout layout = one_piece(u"第\x13 PAGE  \\* MERGEFORMAT \x14" u"4\x15页，共\x13numpages\x14" u"9\x15页 "
                             u"\x13 DATE \x14" u"2026\x15 \x13 IF \x13 PAGE \x14" u"1\x15 = 1 \x14yes\x15\r");
    const std::string file = test::doc_file(layout);
    const std::string mask(kPageNumberResult);
    auto stories = DocReader().read_stories(file);
    ASSERT_TRUE(stories);
    EXPECT_EQ(stories->body, Texts{"第" + mask + "页，共" + mask + "页 2026 yes"});
    EXPECT_EQ(read_texts(file), Texts{"第4页，共9页 2026 yes"});
}

}  // namespace
}  // namespace kestrane::worddoc
