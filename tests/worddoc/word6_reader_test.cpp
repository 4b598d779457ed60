// Word 6 and Word 95 documents read for locating, and still refused for replacing.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "docx/package/little_endian.h"
#include "doc_builder.h"
#include "support/doc_files.h"
#include "support/temp_dir.h"
#include "worddoc/doc_edit.h"
#include "worddoc/doc_reader.h"
#include "worddoc/fib.h"

namespace kestrane::worddoc {
namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

const fs::path kCorpusDoc = KESTRANE_DOC_CORPUS_DIR;

using test::read_file;

// Text with every blank, line end and control left out, and antiword's cell borders.
std::string squeezed(const std::string& text) {
    std::string out;
    for (unsigned char c : text)
        if (c > 0x20 && c != '|') out.push_back(static_cast<char>(c));
    return out;
}

// A Word 95 document as Word lays it out: the block, the text from 0x300, one page of
// run properties and one of paragraph properties, then the tables (section table, font
// table, piece table) in the WordDocument stream.
struct Word6Run {
    std::uint32_t begin, end;  // byte positions of the text
    std::string grpprl;
};
struct Word6Layout {
    std::string text = {};                    // the body, as stored
    std::uint16_t lid = 0x0409;
    std::uint16_t flags = 0;
    std::vector<Word6Run> runs = {};          // character properties (else the defaults)
    std::vector<Word6Run> paragraphs = {};    // paragraph properties, each up to its mark
    std::vector<std::uint32_t> section_ends = {};  // one past each section's last character
    std::vector<std::uint8_t> fonts = {};     // each font's character set
    bool two_pieces = false;             // a piece table, the text's halves stored swapped
    std::uint16_t version = 104;
    std::uint16_t character_pages = 1;   // as the block counts them
};

constexpr std::uint32_t kTextAt = 0x300;

void put16(std::string& s, std::size_t at, std::uint32_t v) { docx::put16(s, at, static_cast<std::uint16_t>(v)); }
void put32(std::string& s, std::size_t at, std::uint32_t v) { docx::put32(s, at, v); }
void append16(std::string& s, std::uint32_t v) { s.append(2, '\0'), put16(s, s.size() - 2, v); }
void append32(std::string& s, std::uint32_t v) { s.append(4, '\0'), put32(s, s.size() - 4, v); }
void set_pair(std::string& wd, std::size_t index, std::size_t fc, std::size_t lcb) {
    put32(wd, 0x58 + index * 8, static_cast<std::uint32_t>(fc));
    put32(wd, 0x58 + index * 8 + 4, static_cast<std::uint32_t>(lcb));
}

// A property page covering [0, size) of the text: the runs given, the defaults between.
std::string property_page(const std::vector<Word6Run>& given, std::uint32_t size, bool paragraphs) {
    std::vector<Word6Run> runs;
    std::uint32_t at = 0;
    for (const Word6Run& r : given) {
        if (r.begin > at) runs.push_back({at, r.begin, {}});
        runs.push_back(r);
        at = r.end;
    }
    if (at < size) runs.push_back({at, size, {}});
    std::string page(512, '\0');
    const std::size_t entry = paragraphs ? 7 : 1;
    std::size_t free_end = 511;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        put32(page, i * 4, kTextAt + runs[i].begin);
        std::string stored;
        if (paragraphs) {
            std::string data = std::string(2, '\0') + runs[i].grpprl;  // style 0, modifiers
            if (data.size() % 2) data.push_back('\0');
            stored = std::string(1, char(data.size() / 2)) + data;
        } else if (!runs[i].grpprl.empty()) {
            stored = std::string(1, char(runs[i].grpprl.size())) + runs[i].grpprl;
        }
        if (stored.empty()) continue;
        free_end = (free_end - stored.size()) & ~std::size_t(1);
        page.replace(free_end, stored.size(), stored);
        page[(runs.size() + 1) * 4 + i * entry] = char(free_end / 2);
    }
    put32(page, runs.size() * 4, kTextAt + size);
    page[511] = char(runs.size());
    return page;
}

std::string word6_file(const Word6Layout& layout) {
    const std::uint32_t size = static_cast<std::uint32_t>(layout.text.size());
    const bool wide = layout.flags & 0x1000;
    std::string wd(kTextAt, '\0');
    put16(wd, 0, 0xA5DC);
    put16(wd, 2, layout.version);
    put16(wd, 6, layout.lid);
    put16(wd, 0x0A, layout.flags | (layout.two_pieces ? 0x0004 : 0));
    put32(wd, 0x18, kTextAt);
    put32(wd, 0x1C, kTextAt + size);
    put32(wd, 0x34, size / (wide ? 2 : 1));
    // The text; halves swapped when a piece table puts them back in order.
    const std::uint32_t half = size / 2 & ~1u;
    wd += layout.two_pieces ? layout.text.substr(half) + layout.text.substr(0, half) : layout.text;
    wd.resize((wd.size() + 511) / 512 * 512, '\0');
    const std::size_t chpx_page = wd.size() / 512;
    wd += property_page(layout.runs, size, false);
    wd += property_page(layout.paragraphs, size, true);
    auto table = [&](std::size_t index, const std::string& bytes) {
        set_pair(wd, index, wd.size(), bytes.size());
        wd += bytes;
    };
    auto bte = [&](std::size_t page) {
        std::string plc;
        append32(plc, kTextAt), append32(plc, kTextAt + size), append16(plc, static_cast<std::uint32_t>(page));
        return plc;
    };
    table(12, bte(chpx_page));
    table(13, bte(chpx_page + 1));
    put16(wd, 0x18E, layout.character_pages);
    put16(wd, 0x190, 1);
    if (!layout.section_ends.empty()) {
        std::string sed;
        append32(sed, 0);
        for (std::uint32_t end : layout.section_ends) append32(sed, end);
        for (std::size_t i = 0; i < layout.section_ends.size(); ++i) sed += std::string(2, '\0') + "\xFF\xFF\xFF\xFF" + std::string(6, '\0');
        table(6, sed);
    }
    if (!layout.fonts.empty()) {
        std::string fonts(2, '\0');
        for (std::uint8_t charset : layout.fonts) fonts += std::string("\x06\x00\x90\x01", 4) + char(charset) + '\0' + "F";
        put16(fonts, 0, static_cast<std::uint32_t>(fonts.size()));
        table(15, fonts);
    }
    if (layout.two_pieces) {
        const std::uint32_t width = wide ? 2 : 1;
        std::string clx = "\x02";
        std::string plc;
        append32(plc, 0), append32(plc, half / width), append32(plc, size / width);
        for (std::uint32_t fc : {kTextAt + size - half, kTextAt}) append16(plc, 0), append32(plc, fc), append16(plc, 0);
        append32(clx, static_cast<std::uint32_t>(plc.size()));
        table(33, clx + plc);
    }
    return test::compound_file({{"WordDocument", wd}});
}

std::string on(std::uint8_t code) { return {char(code), '\x01'}; }
std::string font(std::uint16_t index) { return {'\x5D', char(index & 0xFF), char(index >> 8)}; }

Expected<Texts> located(const std::string& file) {
    Texts texts;
    auto read = DocReader().read_bytes(file, [&](std::string_view t) { texts.emplace_back(t); });
    if (!read) return read.reason();
    return texts;
}

std::string utf16(std::u16string_view text) {
    std::string out;
    for (char16_t u : text) out += {char(u & 0xFF), char(u >> 8)};
    return out;
}

// What locating reads of Word 95 documents: the text in the code page of each run's font
// (or, where the font does not say, of the document's language), 16-bit text where the
// block says so, and the text model of Word 97 documents.
TEST(Word6Reader, ReadsTheBodyAsWordShowsIt) {
    struct Case {
        const char* what;
        Word6Layout layout;
        Texts expected;
    };
    const std::string gbk = "\xD6\xD0\xCE\xC4\xB6\xCE\xC2\xE4";  // 中文段落
    const Case cases[] = {
        {"Chinese by the document's language", {.text = gbk + "\r\xB5\xDA\xB6\xFE\xB6\xCE\r", .lid = 0x0804}, {"中文段落", "第二段"}},
        {"Chinese by the font, English beside it",
         {.text = "abc " + gbk + " def\r", .runs = {{4, 12, font(1)}}, .fonts = {0, 134}},
         {"abc 中文段落 def"}},
        {"Chinese in a Latin font of a Chinese document",
         {.text = "abc " + gbk + "\r", .lid = 0x0804, .fonts = {0}}, {"abc 中文段落"}},
        {"Cyrillic by the first font, a run without a font",
         {.text = "\xCF\xF0\xE8\xE2\xE5\xF2\r", .fonts = {204, 0}}, {"Привет"}},
        {"deleted text and a picture left out, a field's result kept",
         {.text = "keep\x01 gone \x13 PAGE \x14" "7\x15.\r", .runs = {{4, 5, on(117)}, {5, 11, on(65)}}},
         {"keep7."}},
        {"a table row: cells, the row's end no paragraph",
         {.text = "a\x07" "b\x07\x07" "after\r", .paragraphs = {{4, 5, {'\x18', '\x01', '\x19', '\x01'}}}},
         {"a", "b", "after"}},
        {"a section's end ends a paragraph, a page break is a line break",
         {.text = "one\x0ctwo\x0cthree\r", .section_ends = {4, 14}}, {"one", "two\nthree"}},
        {"16-bit text where the block says so", {.text = utf16(u"宽字符\r第二\r"), .lid = 0x0404, .flags = 0x1000}, {"宽字符", "第二"}},
        {"a piece table",
         {.text = "first half, second half\r", .two_pieces = true}, {"first half, second half"}},
        {"16-bit text in a piece table",
         {.text = utf16(u"前一半后一半\r"), .lid = 0x0804, .flags = 0x1000, .two_pieces = true}, {"前一半后一半"}},
    };
    for (const Case& c : cases) {
        const std::string file = word6_file(c.layout);
        auto texts = located(file);
        ASSERT_TRUE(texts) << c.what << ": " << docx::reason_text(texts.reason());
        EXPECT_EQ(*texts, c.expected) << c.what;
        // Replacing still refuses it, before the office and in the native editor alike.
        auto stories = DocReader().read_stories(file);
        ASSERT_FALSE(stories) << c.what;
        EXPECT_EQ(stories.reason(), Reason::old_word) << c.what;
        auto edited = edit_document(file, {{0, 1, u"x"}});
        ASSERT_FALSE(edited) << c.what;
        EXPECT_EQ(edited.reason(), Reason::old_word) << c.what;
    }
}

TEST(Word6Reader, NamesWhatItCannotRead) {
    struct Case {
        const char* what;
        Word6Layout layout;
        std::function<void(std::string&)> damage;  // of the WordDocument stream
        Reason reason;
    };
    const Word6Layout good = {.text = "text\r"};
    auto at = [](std::size_t offset, std::uint32_t value) {
        return [=](std::string& wd) { put32(wd, offset, value); };
    };
    const Case cases[] = {
        {"encrypted", {.text = "text\r", .flags = 0x0100}, nullptr, Reason::encrypted},
        {"Word 97's magic number with Word 95's version", good,
         [](std::string& wd) { put16(wd, 0, 0xA5EC); }, Reason::old_word},
        {"a page of run properties left out of its table", {.text = "text\r", .character_pages = 2},
         nullptr, Reason::old_word},
        {"text past the stream", good, at(0x1C, 0x7FFFFF), Reason::damaged},
        {"body longer than the text", good, at(0x34, 100), Reason::damaged},
        {"page table past the stream", good, at(0x58 + 12 * 8, 0x7FFFFF), Reason::damaged},
        {"a piece table past the stream", {.text = "text, two pieces\r", .two_pieces = true},
         at(0x58 + 33 * 8, 0x7FFFFF), Reason::damaged},
        {"font table cut short", {.text = "text\r", .fonts = {0, 134}}, at(0x58 + 15 * 8 + 4, 5), Reason::damaged},
    };
    for (const Case& c : cases) {
        std::string file = word6_file(c.layout);
        if (c.damage) {
            auto streams = test::compound_streams(file);
            c.damage(streams["WordDocument"]);
            file = test::compound_file({{"WordDocument", streams["WordDocument"]}});
        }
        auto texts = located(file);
        ASSERT_FALSE(texts) << c.what;
        EXPECT_EQ(texts.reason(), c.reason) << c.what;
    }
}

// How antiword's text of a Word 6/95 file differs from what Word shows: it reads every
// 8-bit text as code page 1252 (so the Cyrillic of three files, in fonts of the Cyrillic
// character set, comes out as Latin letters: its bytes are read again as 1251 here), and
// it prints some
// tables' cells in another order (their characters are compared without their order).
struct AntiwordReading {
    const char* file;
    bool cyrillic_as_latin;
    bool tables_reordered;
};
const AntiwordReading kAntiwordReadings[] = {
    {"document_Bug49933.doc", true, true},
    {"document_Bug50955.doc", true, false},
    {"document_word95err.doc", true, true},
};

// antiword's text, squeezed: pictures ("[pic]") and the notes it prints after the body
// (after a line of dashes) left out.
std::string antiword_body(const fs::path& doc, bool cyrillic_as_latin) {
    const test::TempDir scratch;
    const std::string out = (scratch.path() / "antiword.txt").string();
    if (std::system(("antiword -m UTF-8.txt -w 0 '" + doc.string() + "' > '" + out + "' 2>/dev/null").c_str()) != 0)
        return {};
    if (cyrillic_as_latin &&
        std::system(("iconv -f UTF-8 -t CP1252 '" + out + "' | iconv -f CP1251 -t UTF-8 > '" + out + ".1251'").c_str()) != 0)
        return {};
    std::string text = read_file(cyrillic_as_latin ? out + ".1251" : out);
    if (const std::size_t notes = text.find("\n-----------------------\n"); notes != std::string::npos) text.resize(notes);
    for (std::size_t at; (at = text.find("[pic]")) != std::string::npos;) text.erase(at, 5);
    return squeezed(text);
}

// Every Word 6/95 file of the samples reads for locating, with the text antiword gives
// (where antiword reads it).
TEST(Word6Corpus, ReadsAsAntiwordReadsThem) {
    if (!fs::is_directory(kCorpusDoc)) GTEST_SKIP() << "no sample documents at " << kCorpusDoc;
    const bool antiword = std::system("command -v antiword >/dev/null 2>&1") == 0;
    int read = 0, compared = 0;
    for (const fs::path& path : test::files_in(kCorpusDoc, ".doc")) {
        const std::string file = read_file(path);
        auto stories = DocReader().read_stories(file);
        if (stories || stories.reason() != Reason::old_word) continue;
        const std::string name = path.filename().string();
        auto body = located(file);
        EXPECT_TRUE(body) << name << ": " << (body ? "" : docx::reason_text(body.reason()));
        if (!body) continue;
        ++read;
        if (!antiword) continue;
        const auto known = std::find_if(std::begin(kAntiwordReadings), std::end(kAntiwordReadings),
                                        [&](const AntiwordReading& r) { return name == r.file; });
        const bool listed = known != std::end(kAntiwordReadings);
        std::string theirs = antiword_body(path, listed && known->cyrillic_as_latin);
        if (theirs.empty()) continue;  // antiword does not read it
        std::string ours;
        for (const std::string& paragraph : *body) ours += squeezed(paragraph);
        if (listed && known->tables_reordered) {
            // By characters: sorted as UTF-8 bytes sort the same multiset.
            std::sort(ours.begin(), ours.end());
            std::sort(theirs.begin(), theirs.end());
        }
        EXPECT_EQ(ours, theirs) << name;
        ++compared;
    }
    EXPECT_GT(read, 0);
    if (antiword) {
        EXPECT_GT(compared, 0);
    }
}

}  // namespace
}  // namespace kestrane::worddoc
