#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "worddoc/compound_file.h"
#include "worddoc/doc_edit.h"
#include "worddoc/doc_reader.h"
#include "worddoc/fib.h"
#include "worddoc/piece_table.h"
#include "worddoc/code_page_1252.h"
#include "worddoc/byte_range.h"
#include "worddoc/sprm.h"
#include "common/utf8.h"
#include "docx/package/little_endian.h"
#include "doc_builder.h"
#include "support/doc_conversion.h"
#include "support/doc_files.h"
#include "support/temp_dir.h"

namespace kestrane::worddoc {
namespace {

namespace fs = std::filesystem;
using test::DocLayout;
using Texts = std::vector<std::string>;

const fs::path kCorpusDoc = KESTRANE_DOC_CORPUS_DIR;

using test::read_file;

// The document's characters by position, through its piece table, and where each story
// starts.
struct CpText {
    std::u16string units;
    std::vector<std::uint32_t> story_starts;  // seven stories, then the end
};

CpText cp_text(const std::string& file) {
    CpText text;
    auto compound = CompoundFile::open_bytes(file);
    if (!compound) return text;
    std::string wd, table;
    if (!compound->read("WordDocument", wd)) return text;
    auto fib = read_fib(wd);
    if (!fib || !compound->read(fib->table_one ? "1Table" : "0Table", table)) return text;
    std::vector<Piece> pieces;
    std::vector<std::string_view> groups;
    if (!read_pieces(table, fib->piece_table, pieces, groups)) return text;
    for (const Piece& p : pieces)
        for (std::uint32_t cp = p.cp; cp < p.cp_end; ++cp) {
            const std::uint64_t fc = p.offset + std::uint64_t(cp - p.cp) * (p.compressed ? 1 : 2);
            if (!fits(wd, fc, p.compressed ? 1 : 2)) return {};
            text.units.push_back(p.compressed ? from_code_page_1252(byte_at(wd, fc)) : char16_t(get16(wd, fc)));
        }
    std::uint32_t at = 0;
    for (std::uint32_t length : {fib->body_length, fib->footnote_length, fib->header_length, fib->comment_length,
                                 fib->endnote_length, fib->textbox_length, fib->header_textbox_length}) {
        text.story_starts.push_back(at);
        at += length;
    }
    text.story_starts.push_back(at);
    return text;
}

std::string utf8(std::u16string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        CodePoint c = s[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size()) c = 0x10000 + ((c - 0xD800) << 10) + (s[++i] - 0xDC00);
        append_utf8(out, c);
    }
    return out;
}

std::string joined(const std::vector<std::string>& paragraphs) {
    std::string out;
    for (const auto& p : paragraphs) out += p + "\x01";
    return out;
}

// Whether after is before with one occurrence of from replaced by to.
bool one_replaced(const std::string& before, const std::string& after, const std::string& from, const std::string& to) {
    if (after.size() + from.size() != before.size() + to.size()) return false;
    for (std::size_t at = before.find(from); at != std::string::npos; at = before.find(from, at + 1))
        if (before.compare(0, at, after, 0, at) == 0 && after.compare(at, to.size(), to) == 0 &&
            before.compare(at + from.size(), std::string::npos, after, at + to.size(), std::string::npos) == 0)
            return true;
    return false;
}

bool word_unit(char16_t u) { return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= 0x4E00 && u < 0xA000); }

// The first run of at least three letters of the characters [begin, end) (not in a
// field's code, nor in its result when results is false), as its first six units at
// most, or nothing.
std::optional<std::pair<std::uint32_t, std::uint32_t>> first_word(const CpText& text, std::uint32_t begin,
                                                                   std::uint32_t end, bool results = true) {
    end = std::min<std::uint32_t>(end, static_cast<std::uint32_t>(text.units.size()));
    std::vector<bool> fields;  // open fields, true while in their code
    auto in_code = [&] { return std::find(fields.begin(), fields.end(), true) != fields.end(); };
    while (begin < end) {
        const char16_t u = text.units[begin];
        if (u == 0x13) fields.push_back(true);
        else if (u == 0x14 && !fields.empty()) fields.back() = false;
        else if (u == 0x15 && !fields.empty()) fields.pop_back();
        if (!word_unit(u) || in_code() || (!results && !fields.empty())) {
            ++begin;
            continue;
        }
        std::uint32_t stop = begin;
        while (stop < end && word_unit(text.units[stop])) ++stop;
        if (stop - begin >= 3) return std::make_pair(begin, std::min(stop, begin + 6));
        begin = stop;
    }
    return std::nullopt;
}

// The same over one story.
std::optional<std::pair<std::uint32_t, std::uint32_t>> first_word(const CpText& text, std::size_t story) {
    return first_word(text, text.story_starts[story], text.story_starts[story + 1]);
}

std::string first_difference(const std::string& a, const std::string& b);

// What an edit of one story must give: that story's text with the one word replaced, and
// every other story and stream as it was.
struct Outcome {
    bool tried = false;
    bool edited = false;
    docx::Reason reason = docx::Reason::damaged;
};

Outcome check_edit(const std::string& name, const std::string& file, std::size_t story, const std::u16string& to) {
    Outcome outcome;
    DocReader reader;
    auto before = reader.read_stories(file);
    if (!before) return outcome;
    const CpText text = cp_text(file);
    if (text.units.empty()) return outcome;
    auto word = first_word(text, story);
    if (!word) return outcome;
    const std::u16string from = text.units.substr(word->first, word->second - word->first);
    outcome.tried = true;
    auto edited = edit_document(file, {{word->first, word->second, to}});
    if (!edited) {
        outcome.reason = edited.reason();
        return outcome;
    }
    outcome.edited = true;
    DocReader again;
    auto after = again.read_stories(*edited);
    EXPECT_TRUE(after) << name;
    if (!after) return outcome;
    auto body_before = joined(before->body), body_after = joined(after->body);
    auto others_before = joined(before->others), others_after = joined(after->others);
    std::string headers_before, headers_after;
    for (const auto& part : before->headers) headers_before += joined(part) + "\x02";
    for (const auto& part : after->headers) headers_after += joined(part) + "\x02";
    const std::string f = utf8(from), t = utf8(to);
    if (story == 0) {
        EXPECT_TRUE(one_replaced(body_before, body_after, f, t)) << name << ": " << f << " -> " << t;
        EXPECT_EQ(headers_after, headers_before) << name;
        EXPECT_EQ(others_after, others_before) << name;
    } else if (story == 2) {
        EXPECT_EQ(body_after, body_before) << name;
        EXPECT_TRUE(one_replaced(headers_before, headers_after, f, t)) << name << ": " << f << " -> " << t;
        EXPECT_EQ(others_after, others_before) << name;
    }
    EXPECT_EQ(after->title_pages, before->title_pages) << name;
    // The characters by position: exactly the replaced ones differ.
    const CpText text_after = cp_text(*edited);
    std::u16string expected = text.units;
    expected.replace(word->first, word->second - word->first, to);
    EXPECT_TRUE(text_after.units == expected) << name;
    // Edited again, as a second fast save: the word put back gives the first stories.
    auto back = edit_document(*edited, {{word->first, static_cast<std::uint32_t>(word->first + to.size()), from}});
    // (An insertion with no plain character beside it is refused.)
    EXPECT_TRUE(back || back.reason() == docx::Reason::doc_structure_kept) << name;
    if (back) {
        auto restored = DocReader().read_stories(*back);
        EXPECT_TRUE(restored && restored->body == before->body && restored->headers == before->headers &&
                    restored->others == before->others)
            << name << ": put back " << utf8(to) << (restored ? "" : " unread")
            << (restored && restored->body != before->body ? " body" : "") << " story " << story
            << (restored && restored->body != before->body ? first_difference(joined(before->body), joined(restored->body)) : "");
        EXPECT_TRUE(cp_text(*back).units == text.units) << name;
    }
    // Every other stream byte for byte.
    auto streams_before = test::compound_streams(file), streams_after = test::compound_streams(*edited);
    EXPECT_EQ(streams_after.size(), streams_before.size()) << name;
    for (const auto& [stream, bytes] : streams_before) {
        if (stream == "WordDocument" || stream == "1Table" || stream == "0Table") continue;
        auto it = streams_after.find(stream);
        EXPECT_TRUE(it != streams_after.end() && it->second == bytes) << name << ": " << stream;
    }
    return outcome;
}

Texts body_of(const std::string& file) {
    DocReader reader;
    auto stories = reader.read_stories(file);
    EXPECT_TRUE(stories) << (stories ? "" : docx::reason_text(stories.reason()));
    return stories ? stories->body : Texts();
}

// The positions of the PLC a pair of the file's FIB points at, in the table stream.
std::vector<std::uint32_t> plc_positions(const std::string& file, std::size_t pair, std::size_t element_size) {
    auto compound = CompoundFile::open_bytes(file);
    std::string wd, table;
    if (!compound || !compound->read("WordDocument", wd)) return {};
    auto fib = read_fib(wd);
    if (!fib || !compound->read(fib->table_one ? "1Table" : "0Table", table)) return {};
    const std::uint32_t fc = get32(wd, fib->pairs_at + pair * 8), lcb = get32(wd, fib->pairs_at + pair * 8 + 4);
    std::vector<std::uint32_t> out;
    if (lcb < 4) return out;
    for (std::size_t i = 0; i < (lcb - 4) / (4 + element_size) + 1; ++i) out.push_back(get32(table, fc + i * 4));
    return out;
}

// Puts a table after the others in the table stream, its positions followed by elements
// of element_size bytes each, and points the FIB's pair at it.
void put_table(test::DocStreams& streams, std::size_t pair, const std::vector<std::uint32_t>& positions,
               std::size_t element_size, const std::string& elements = {}) {
    const std::size_t at = streams.table.size();
    for (std::uint32_t p : positions) {
        streams.table.resize(streams.table.size() + 4);
        docx::put32(streams.table, streams.table.size() - 4, p);
    }
    streams.table += elements.empty() ? std::string((positions.size() - 1) * element_size, '\x5A') : elements;
    docx::put32(streams.word_document, test::fib_pair_offset(pair), std::uint32_t(at));
    docx::put32(streams.word_document, test::fib_pair_offset(pair) + 4, std::uint32_t(streams.table.size() - at));
}

DocLayout two_pieces() {
    DocLayout layout;
    layout.pieces = {{u"Hello world, ", true}, {u"中文段落\rsecond\r", false}};
    layout.section_ends = {13 + 5 + 7};
    return layout;
}

// Edits over small built documents: the body reads back as expected, and the section
// table follows the change in length.
TEST(DocEdit, BuiltDocumentsReadBackAsEdited) {
    struct Case {
        const char* what;
        DocLayout layout;
        std::vector<TextEdit> edits;
        Texts expected;
    };
    DocLayout table;
    table.pieces = {{u"cell one\x07two\x07\x07" u"after\r", false}};
    table.paragraphs = {{13, test::sprm_on(kSprmPFTtp)}};  // the row's end mark
    table.section_ends = {20};
    DocLayout deleted = two_pieces();
    deleted.runs = {{6, 11, test::sprm_on(kSprmCFRMarkDel)}};  // "world" deleted with revisions tracked
    const std::vector<Case> cases = {
        {"shorter, one-byte piece", two_pieces(), {{0, 5, u"Hi"}}, {"Hi world, 中文段落", "second"}},
        {"longer, UTF-16 piece", two_pieces(), {{13, 15, u"英文和中文"}}, {"Hello world, 英文和中文段落", "second"}},
        {"to nothing", two_pieces(), {{5, 11, u""}}, {"Hello, 中文段落", "second"}},
        {"across the piece boundary", two_pieces(), {{11, 15, u"-- "}}, {"Hello world-- 段落", "second"}},
        {"insertion", two_pieces(), {{18, 18, u" +"}}, {"Hello world, 中文段落", " +second"}},
        {"several in one document", two_pieces(), {{0, 1, u"J"}, {6, 11, u"there"}, {18, 24, u"2nd"}},
         {"Jello there, 中文段落", "2nd"}},
        {"in table cells", table, {{5, 8, u"1"}, {9, 12, u"第二格"}}, {"cell 1", "第二格", "after"}},
        {"the new text takes the first replaced character's properties", deleted, {{6, 7, u"W"}, {11, 12, u";"}},
         {"Hello ; 中文段落", "second"}},
    };
    for (const Case& c : cases) {
        const std::string file = test::doc_file(c.layout);
        auto edited = edit_document(file, c.edits);
        ASSERT_TRUE(edited) << c.what << ": " << docx::reason_text(edited.reason());
        EXPECT_EQ(body_of(*edited), c.expected) << c.what;
        const std::uint32_t section_end = c.layout.section_ends.front();
        std::int64_t delta = 0;
        for (const TextEdit& e : c.edits)
            if (e.begin < section_end) delta += std::int64_t(e.text.size()) - (e.end - e.begin);
        EXPECT_EQ(plc_positions(*edited, 6, 12), (std::vector<std::uint32_t>{0, std::uint32_t(section_end + delta)}))
            << c.what;
    }
}

// What the editor does not do, each with its reason, the document untouched.
TEST(DocEdit, RefusesWhatItCannotEditSo) {
    const std::string file = test::doc_file(two_pieces());
    struct Case {
        const char* what;
        std::string file;
        std::vector<TextEdit> edits;
        docx::Reason reason;
    };
    auto with_pair = [&](std::size_t pair, std::uint32_t lcb) {
        test::DocStreams streams = test::doc_streams(two_pieces());
        std::string& wd = streams.word_document;
        for (int i = 0; i < 4; ++i) wd[test::fib_pair_offset(pair) + 4 + i] = static_cast<char>(lcb >> (8 * i));
        return test::doc_file(streams);
    };
    DocLayout encrypted = two_pieces();
    encrypted.flags |= 0x0100;
    DocLayout old = two_pieces();
    old.version = 104;
    const std::vector<Case> cases = {
        {"a paragraph mark in the new text", file, {{0, 5, u"a\rb"}}, docx::Reason::doc_structure_kept},
        {"a paragraph mark replaced", file, {{15, 19, u"x"}}, docx::Reason::doc_structure_kept},
        {"edits out of order", file, {{6, 8, u"x"}, {0, 2, u"y"}}, docx::Reason::doc_structure_kept},
        {"past the text", file, {{24, 30, u"x"}}, docx::Reason::doc_structure_kept},
        {"a glossary", with_pair(10, 8), {{0, 5, u"x"}}, docx::Reason::doc_structure_kept},
        {"a field table that does not parse", with_pair(16, 7), {{0, 5, u"x"}}, docx::Reason::doc_structure_kept},
        {"encrypted", test::doc_file(encrypted), {{0, 5, u"x"}}, docx::Reason::encrypted},
        {"Word 6", test::doc_file(old), {{0, 5, u"x"}}, docx::Reason::old_word},
        {"no compound file", "plain text", {{0, 5, u"x"}}, docx::Reason::not_doc},
    };
    // An edit that gives the text it replaces leaves the file as it was.
    auto same = edit_document(file, {{0, 5, u"Hello"}});
    ASSERT_TRUE(same);
    EXPECT_TRUE(*same == file);
    for (const Case& c : cases) {
        auto edited = edit_document(c.file, c.edits);
        ASSERT_FALSE(edited) << c.what;
        EXPECT_EQ(edited.reason(), c.reason) << c.what << ": " << docx::reason_text(edited.reason());
    }
}

// A field whose mark lies in the replaced text is refused; one beside it moves.
TEST(DocEdit, FieldsMoveWithTheText) {
    DocLayout layout;
    layout.pieces = {{u"Page \x13 DATE \x14" u"1\x15 of text\r", false}};
    test::DocStreams streams = test::doc_streams(layout);
    // A PlcFld: three marks, then the end.
    put_table(streams, 16, {5, 12, 14, 24}, 2, std::string("\x13\x1F\x14\x1F\x15\x00", 6));
    const std::string file = test::doc_file(streams);
    auto edited = edit_document(file, {{0, 4, u"Folio"}, {16, 18, u"o"}});
    ASSERT_TRUE(edited) << docx::reason_text(edited.reason());
    EXPECT_EQ(body_of(*edited), Texts{"Folio 1 o text"});
    EXPECT_EQ(plc_positions(*edited, 16, 2), (std::vector<std::uint32_t>{6, 13, 15, 24}));
    auto refused = edit_document(file, {{4, 7, u"x"}});
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.reason(), docx::Reason::doc_structure_kept);
}

// A body "Hello world" and a header story "Head" (with its guard mark), each edit giving
// the tables of the FIB the positions [MS-DOC] asks for: those an edit moves shifted
// (an undefined last position past every character kept as it is), those no edit moves
// kept whatever they hold, and a table out of order that an edit would move refused.
TEST(DocEdit, TablesMoveAsTheirPositionsSay) {
    constexpr std::size_t kCcpHdd = test::kFibCcpText + 2 * 4;
    constexpr std::uint32_t kFar = 0xFFFFFFFF;
    const std::vector<TextEdit> body_edit = {{0, 5, u"Hi"}};         // 3 characters fewer
    const std::vector<TextEdit> header_edit = {{12, 16, u"Top!!"}};  // 1 more
    struct Case {
        const char* what;
        std::size_t pair, element_size;
        std::vector<std::uint32_t> positions;
        std::vector<TextEdit> edits;
        std::vector<std::uint32_t> expected;  // empty: refused
        const char* detail = "";
    };
    const Case cases[] = {
        {"bookmark starts, the last position before the others (as the office writes it)", 22, 4, {6, 13, 12},
         body_edit, {3, 10, 9}},
        {"bookmark ends, the last position far past the text", 23, 0, {11, 14, kFar}, body_edit, {8, 11, kFar}},
        {"bookmark ends in the header story", 23, 0, {11, 17, 18}, header_edit, {11, 18, 19}},
        {"comment ranges, two at one place", 42, 4, {6, 6, 12}, body_edit, {3, 3, 9}},
        {"header parts, the last position past the story", 11, 0, {0, 5, kFar}, header_edit, {0, 6, kFar}},
        {"header parts in disorder, no header edit: kept", 11, 0, {0, 4, 2, 6}, body_edit, {0, 4, 2, 6}},
        {"header parts in disorder under a header edit", 11, 0, {0, 4, 2, 6}, header_edit, {}, "PlcfHdd not in order"},
        {"footnote references, the last position undefined", 2, 2, {7, 1}, body_edit, {4, 1}},
        {"sections out of order", 6, 12, {0, 12, 11}, body_edit, {}, "PlcfSed not in order"},
    };
    for (const Case& c : cases) {
        DocLayout layout;
        layout.pieces = {{u"Hello world\rHead\r\r", true}};
        layout.body_length = 12;
        test::DocStreams streams = test::doc_streams(layout);
        docx::put32(streams.word_document, kCcpHdd, 6);
        put_table(streams, c.pair, c.positions, c.element_size);
        const std::string file = test::doc_file(streams);
        std::string detail;
        auto edited = edit_document_detailed(file, c.edits, detail);
        if (c.expected.empty()) {
            ASSERT_FALSE(edited) << c.what;
            EXPECT_EQ(edited.reason(), docx::Reason::doc_structure_kept) << c.what;
            EXPECT_EQ(detail, c.detail) << c.what;
            continue;
        }
        ASSERT_TRUE(edited) << c.what << ": " << detail;
        EXPECT_EQ(plc_positions(*edited, c.pair, c.element_size), c.expected) << c.what;
    }
}

// Structures without character positions are kept as they were; the caches Word rebuilds
// (including the deprecated list caches) are emptied.
TEST(DocEdit, ControlsAreKeptAndCachesEmptied) {
    test::DocStreams streams = test::doc_streams(two_pieces());
    const std::string controls("\x01\x00\x00\x00" "control information", 23);  // an RgxOcxInfo
    put_table(streams, 85, {}, 0, controls);
    put_table(streams, 86, {0, 25}, 4);   // PlcfBteLvc
    put_table(streams, 88, {0, 25}, 4);   // PlcfLvcPre10
    const std::string file = test::doc_file(streams);
    auto edited = edit_document(file, {{0, 5, u"Hi"}});
    ASSERT_TRUE(edited) << docx::reason_text(edited.reason());
    EXPECT_EQ(body_of(*edited), (Texts{"Hi world, 中文段落", "second"}));
    auto pair_of = [](const std::string& doc, std::size_t pair) {
        auto streams = test::compound_streams(doc);
        const std::string& wd = streams["WordDocument"];
        return std::make_pair(docx::get32(wd, test::fib_pair_offset(pair)), docx::get32(wd, test::fib_pair_offset(pair) + 4));
    };
    const auto [fc, lcb] = pair_of(*edited, 85);
    EXPECT_EQ(std::make_pair(fc, lcb), pair_of(file, 85));
    EXPECT_EQ(test::compound_streams(*edited)["1Table"].substr(fc, lcb), controls);
    EXPECT_EQ(pair_of(*edited, 86).second, 0u);
    EXPECT_EQ(pair_of(*edited, 88).second, 0u);
}

std::vector<std::pair<std::string, std::string>> real_files() {
    std::vector<std::pair<std::string, std::string>> files;
    for (const fs::path& file : test::doc_files()) files.emplace_back(file.filename().string(), read_file(file));
    std::sort(files.begin(), files.end());
    return files;
}

// Over every real file the reader reads: a word of the main text and one of the headers
// replaced by a shorter, a longer and no text, read back with exactly that changed, or
// the document refused with a reason.
TEST(DocEdit, RealFilesChangeOnlyTheReplacedText) {
    const std::vector<std::u16string> replacements = {u"X", u"较长的替换文本 longer", u""};
    int edited = 0, refused = 0;
    std::map<docx::Reason, int> reasons;
    for (const auto& [name, file] : real_files()) {
        for (std::size_t story : {0u, 2u})
            for (const auto& to : replacements) {
                const Outcome outcome = check_edit(name, file, story, to);
                if (outcome.edited) ++edited;
                else if (outcome.tried) ++refused, ++reasons[outcome.reason];
            }
    }
    std::printf("edited %d, not edited %d\n", edited, refused);
    for (auto [reason, count] : reasons) std::printf("  %s: %d\n", std::string(docx::reason_text(reason)).c_str(), count);
    EXPECT_GT(edited, 0);
}

// Text as another reader gives it, with every blank, line end and control left out, so
// that where it wraps or how it marks cells does not count.
std::string squeezed(const std::string& text) {
    std::string out;
    for (unsigned char c : text)
        if (c > 0x20) out.push_back(static_cast<char>(c));
    return out;
}

bool have_antiword() { return std::system("command -v antiword >/dev/null 2>&1") == 0; }

// The text antiword gives, or nothing when it cannot read the file.
std::optional<std::string> antiword_text(const fs::path& doc, const fs::path& out) {
    const std::string command = "antiword -m UTF-8.txt -w 0 '" + doc.string() + "' > '" + out.string() + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0) return std::nullopt;
    return read_file(out);
}

// antiword takes a table's start from the stream's order: when the very first characters
// of a document that opens with a table are replaced, it prints that table's cells one
// after another instead of row by row, the same text in another order (the office's import
// follows the pieces and keeps it a table). Its cell borders ("|") are left out, and for
// such a document the characters are compared without their order.
bool antiword_sees_replacement(const std::string& before, const std::string& after, const std::string& from,
                               const std::string& to) {
    auto bare = [](std::string text) {
        text.erase(std::remove(text.begin(), text.end(), '|'), text.end());
        return squeezed(text);
    };
    const std::string b = bare(before), a = bare(after);
    if (one_replaced(b, a, from, to)) return true;
    const std::size_t first = before.find_first_not_of(" \t\r\n");
    const std::size_t at = b.find(from);
    if (first == std::string::npos || before[first] != '|' || at == std::string::npos) return false;
    std::string expected = b;
    expected.replace(at, from.size(), to);
    std::string got = a;
    std::sort(expected.begin(), expected.end());
    std::sort(got.begin(), got.end());
    return expected == got;
}

// Where two texts first differ, for a failure's message.
std::string first_difference(const std::string& a, const std::string& b) {
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    const std::size_t from = at > 40 ? at - 40 : 0;
    return "\n  before: " + a.substr(from, 120) + "\n  after:  " + b.substr(from, 120);
}

// The text of a document converted by the office to a flat OpenDocument file, squeezed:
// its main text, and its headers and footers (every page style's), without the pictures
// and objects stored in it.
struct OfficeText {
    std::string body, headers;
};

OfficeText office_text(const fs::path& flat) {
    pugi::xml_document xml;
    EXPECT_TRUE(xml.load_file(flat.c_str())) << flat;
    // Pictures and objects as base64 (their bytes may hold the text, too), and the
    // settings and properties of embedded documents (which the office makes anew).
    static const std::set<std::string> kSkipped = {"office:binary-data", "office:settings", "office:meta"};
    std::string text;
    auto gather = [&](auto& self, pugi::xml_node node) -> void {
        for (pugi::xml_node child : node.children())
            if (child.type() == pugi::node_pcdata) text += child.value();
            else if (child.type() == pugi::node_element && !kSkipped.count(child.name())) self(self, child);
    };
    OfficeText out;
    const pugi::xml_node document = xml.child("office:document");
    gather(gather, document.child("office:body"));
    out.body = squeezed(std::exchange(text, {}));
    gather(gather, document.child("office:master-styles"));
    out.headers = squeezed(text);
    return out;
}

// How many times each (from, to) pair was replaced when after is before with occurrences
// of the pairs' from replaced by their to (the to texts occur nowhere before), or nothing
// when it is not.
std::optional<std::vector<int>> replacements(const std::string& before, const std::string& after,
                                             const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::vector<int> counts(pairs.size());
    std::size_t i = 0, j = 0;
    while (i < before.size() || j < after.size()) {
        bool replaced = false;
        for (std::size_t k = 0; k < pairs.size() && !replaced; ++k) {
            const auto& [from, to] = pairs[k];
            if (before.compare(i, from.size(), from) == 0 && after.compare(j, to.size(), to) == 0) {
                i += from.size(), j += to.size(), ++counts[k];
                replaced = true;
            }
        }
        if (replaced) continue;
        if (i == before.size() || j == after.size() || before[i] != after[j]) return std::nullopt;
        ++i, ++j;
    }
    return counts;
}

// The targets of a replacement and the text each edit of a target puts in: the main
// text, the first section's default header and its default footer.
enum Target : std::size_t { kBodyTarget, kHeaderTarget, kFooterTarget, kTargets };
const std::u16string kMarks[kTargets] = {u"KESTRANE替换", u"KESTRANE页眉", u"KESTRANE页脚"};

// The five modes by the targets each replaces in.
struct ReplaceMode {
    const char* name;
    bool targets[kTargets];
};
const ReplaceMode kReplaceModes[] = {{"替换页眉", {false, true, false}},
                                     {"替换页脚", {false, false, true}},
                                     {"替换正文", {true, false, false}},
                                     {"替换页眉和页脚", {false, true, true}},
                                     {"替换页眉、页脚和正文", {true, true, true}}};

// The first word of each target, or nothing where it has none. A header's or footer's
// word is not taken from a field's result: the office shows its own value of fields such
// as FILENAME there, not the stored result.
std::array<std::optional<std::pair<std::uint32_t, std::uint32_t>>, kTargets> target_words(const std::string& file,
                                                                                         const CpText& text) {
    std::array<std::optional<std::pair<std::uint32_t, std::uint32_t>>, kTargets> words;
    words[kBodyTarget] = first_word(text, 0);
    auto doc = DocReader().read_characters(file);
    if (!doc) return words;
    const std::vector<std::uint32_t>& parts = doc->header_parts;
    for (auto [target, part] : {std::pair{kHeaderTarget, kFirstOddHeader}, std::pair{kFooterTarget, kFirstOddFooter}})
        if (parts.size() > part + 1)
            words[target] = first_word(text, doc->header_start() + parts[part], doc->header_start() + parts[part + 1], false);
    return words;
}

// Our reader's stories after an edit: each target's paragraphs with its word replaced once,
// every other paragraph as before.
void expect_our_reader_sees(const std::string& name, const DocStories& before, const std::string& edited,
                            const std::array<std::string, kTargets>& from, const bool (&edits)[kTargets]) {
    auto after = DocReader().read_stories(edited);
    ASSERT_TRUE(after) << name;
    auto expect_part = [&](const std::vector<std::string>& b, const std::vector<std::string>& a, Target target) {
        if (edits[target])
            EXPECT_TRUE(one_replaced(joined(b), joined(a), from[target], utf8(kMarks[target]))) << name << ": " << from[target];
        else
            EXPECT_EQ(a, b) << name;
    };
    expect_part(before.body, after->body, kBodyTarget);
    ASSERT_EQ(after->headers.size(), before.headers.size()) << name;
    for (std::size_t part = 0; part < before.headers.size(); ++part)
        if (part == kFirstOddHeader) expect_part(before.headers[part], after->headers[part], kHeaderTarget);
        else if (part == kFirstOddFooter) expect_part(before.headers[part], after->headers[part], kFooterTarget);
        else EXPECT_EQ(after->headers[part], before.headers[part]) << name << " part " << part;
    EXPECT_EQ(after->others, before.others) << name;
}

// The real files and the sample .docx documents converted to .doc by the office.
std::vector<std::pair<std::string, std::string>> real_and_converted_files(const fs::path& converted) {
    auto files = real_files();
    const std::vector<fs::path> sources = test::files_in(KESTRANE_CORPUS_DIR, ".docx");
    if (sources.empty()) return files;
    test::convert_to_doc(sources, converted);
    for (const auto& entry : fs::directory_iterator(converted))
        files.emplace_back("converted-" + entry.path().filename().string(), read_file(entry.path()));
    return files;
}

// Every real file (and every sample converted to .doc) edited in each mode, read by our
// reader and by two readers that are not ours: the office suite's import, which shows the
// headers and footers, and antiword, which shows the main text only. Each gives the text
// it gave before with each target's first word replaced, and nothing else changed. (Where
// the office shows a header in several page styles, it shows the replacement in each.)
TEST(DocEdit, OtherReadersSeeTheReplacement) {
    if (!have_antiword() || !test::have_soffice()) GTEST_SKIP() << "needs antiword and soffice";
    test::TempDir tmp;
    const fs::path before_dir = tmp.path() / "before", after_dir = tmp.path() / "after";
    fs::create_directories(before_dir);
    fs::create_directories(after_dir);
    fs::create_directories(tmp.path() / "converted");
    struct Edited {
        std::size_t original;  // in befores
        std::string name;
        const ReplaceMode* mode;
        bool edits[kTargets];
        std::array<std::string, kTargets> from;
    };
    std::vector<Edited> edited;
    std::vector<fs::path> befores, afters;
    std::map<std::string, int> refused;
    int edits_of[kTargets] = {};
    for (const auto& [name, file] : real_and_converted_files(tmp.path() / "converted")) {
        DocReader reader;
        auto stories = reader.read_stories(file);
        if (!stories) continue;
        const CpText text = cp_text(file);
        const auto words = target_words(file, text);
        std::set<std::vector<bool>> done;  // modes whose edits another mode made already
        const std::size_t original = befores.size();
        for (const ReplaceMode& mode : kReplaceModes) {
            Edited e{original, name, &mode, {}, {}};
            std::vector<TextEdit> edits;
            for (std::size_t t = 0; t < kTargets; ++t)
                if (mode.targets[t] && words[t]) {
                    e.edits[t] = true;
                    e.from[t] = utf8(text.units.substr(words[t]->first, words[t]->second - words[t]->first));
                    edits.push_back({words[t]->first, words[t]->second, kMarks[t]});
                }
            if (edits.empty() || !done.insert(std::vector<bool>(std::begin(e.edits), std::end(e.edits))).second) continue;
            auto result = edit_document(file, edits);
            if (!result) {
                ++refused[std::string(docx::reason_text(result.reason()))];
                continue;
            }
            expect_our_reader_sees(name + " " + mode.name, *stories, *result, e.from, e.edits);
            if (original == befores.size()) {
                befores.push_back(before_dir / name);
                std::ofstream(befores.back(), std::ios::binary) << file;
            }
            // Under the original's name (which the office shows in FILENAME fields), one
            // folder for each mode.
            const fs::path folder = after_dir / std::to_string(&mode - kReplaceModes);
            fs::create_directories(folder);
            afters.push_back(folder / name);
            std::ofstream(afters.back(), std::ios::binary) << *result;
            for (std::size_t t = 0; t < kTargets; ++t) edits_of[t] += e.edits[t];
            edited.push_back(e);
        }
    }
    // (The fixtures have no headers or footers; the real files have.)
    EXPECT_GT(edits_of[kBodyTarget], 0);
    if (fs::is_directory(kCorpusDoc)) {
        for (Target t : {kHeaderTarget, kFooterTarget}) EXPECT_GT(edits_of[t], 0) << "no edit of target " << t;
    }
    std::printf("%zu documents edited from %zu files (%zd converted), by target %d/%d/%d\n", edited.size(), befores.size(),
                std::count_if(befores.begin(), befores.end(), [](const fs::path& p) { return p.filename().string().rfind("converted-", 0) == 0; }),
                edits_of[kBodyTarget], edits_of[kHeaderTarget], edits_of[kFooterTarget]);
    for (const auto& [reason, count] : refused) std::printf("  not edited: %s: %d\n", reason.c_str(), count);
    std::fflush(stdout);
    // The office converts every original once, then the edited files of each mode in one go.
    auto flat = [&](const fs::path& doc) {
        return (tmp.path() / "fodt" / fs::relative(doc.parent_path(), tmp.path()) / doc.filename()).replace_extension(".fodt");
    };
    test::convert_with_office(befores, flat(befores.front()).parent_path(), "fodt", ".fodt");
    for (std::size_t m = 0; m < std::size(kReplaceModes); ++m) {
        std::vector<fs::path> of_mode;
        for (std::size_t i = 0; i < edited.size(); ++i)
            if (edited[i].mode == &kReplaceModes[m]) of_mode.push_back(afters[i]);
        if (!of_mode.empty()) test::convert_with_office(of_mode, flat(of_mode.front()).parent_path(), "fodt", ".fodt");
    }
    std::map<std::size_t, std::optional<std::string>> antiword_befores;
    int antiword_read = 0;
    for (std::size_t i = 0; i < edited.size(); ++i) {
        const Edited& e = edited[i];
        const std::string what = e.name + " " + e.mode->name;
        std::vector<std::pair<std::string, std::string>> body_pairs, header_pairs;
        for (std::size_t t = 0; t < kTargets; ++t)
            if (e.edits[t]) (t == kBodyTarget ? body_pairs : header_pairs).emplace_back(squeezed(e.from[t]), utf8(kMarks[t]));
        const OfficeText before = office_text(flat(befores[e.original]));
        const OfficeText after = office_text(flat(afters[i]));
        // The main text once replaced where it was edited; the headers and footers, shown
        // once for each page style that has them, replaced at least once each.
        const auto body = replacements(before.body, after.body, body_pairs);
        EXPECT_TRUE(body && std::all_of(body->begin(), body->end(), [](int n) { return n == 1; }))
            << what << " (office, main text)" << first_difference(before.body, after.body);
        const auto headers = replacements(before.headers, after.headers, header_pairs);
        EXPECT_TRUE(headers && std::all_of(headers->begin(), headers->end(), [](int n) { return n >= 1; }))
            << what << " (office, headers and footers)" << first_difference(before.headers, after.headers);
        // antiword reads only some files; what it read before it must read after.
        auto [known, inserted] = antiword_befores.try_emplace(e.original);
        if (inserted) known->second = antiword_text(befores[e.original], tmp.path() / "a.txt");
        const std::optional<std::string>& antiword_before = known->second;
        if (!antiword_before) continue;
        const auto antiword_after = antiword_text(afters[i], tmp.path() / "b.txt");
        ASSERT_TRUE(antiword_after) << what;
        if (e.edits[kBodyTarget])
            EXPECT_TRUE(antiword_sees_replacement(*antiword_before, *antiword_after, squeezed(e.from[kBodyTarget]),
                                                  utf8(kMarks[kBodyTarget])))
                << what << " (antiword)" << first_difference(squeezed(*antiword_before), squeezed(*antiword_after));
        else
            EXPECT_EQ(squeezed(*antiword_after), squeezed(*antiword_before)) << what << " (antiword)";
        ++antiword_read;
    }
    EXPECT_GT(antiword_read, 0);
}

}  // namespace
}  // namespace kestrane::worddoc
