#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "worddoc/doc_reader.h"
#include "doc_builder.h"
#include "docx/package/little_endian.h"

namespace kestrane::worddoc {
namespace {

using docx::Reason;
using test::DocStreams;

Expected<void> read_file(const std::string& file) {
    DocReader reader;
    return reader.read_bytes(file, [](std::string_view) {});
}

std::string reason_of(const Expected<void>& read) {
    return read ? "read" : std::string(docx::reason_text(read.reason()));
}

// A good document of two paragraphs, a table row and two sections, to break.
test::DocLayout good_layout() {
    test::DocLayout layout;
    layout.pieces = {{u"first\rcell\x07\x07", true}, {u"second\x0clast\r", false}};
    layout.paragraphs = {{11, test::sprm_on(0x2417)}};
    layout.runs = {{0, 5, test::sprm_on(0x0855)}};
    layout.section_ends = {19, 24};
    return layout;
}

void set32(std::string& s, std::size_t at, std::uint32_t v) { docx::put32(s, at, v); }
std::uint32_t get32(const std::string& s, std::size_t at) { return docx::get32(s, at); }
std::size_t fc_of(std::size_t pair) { return test::fib_pair_offset(pair); }
std::size_t lcb_of(std::size_t pair) { return test::fib_pair_offset(pair) + 4; }
constexpr std::size_t kClx = 33, kSed = 6, kChpx = 12, kPapx = 13;

TEST(DocRefused, TheGoodDocumentReads) {
    DocReader reader;
    std::vector<std::string> texts;
    ASSERT_TRUE(reader.read_bytes(test::doc_file(good_layout()), [&](std::string_view t) { texts.emplace_back(t); }));
    EXPECT_EQ(texts, (std::vector<std::string>{"", "cell", "second", "last"}));
}

TEST(DocRefused, DamagedEncryptedOldAndForeignFilesAreNamedWithTheirReason) {
    struct Case { const char* what; std::function<void(DocStreams&)> damage; Reason reason; };
    const Case cases[] = {
        {"Word 6 version", [](DocStreams& s) { docx::put16(s.word_document, 2, 101); }, Reason::old_word},
        {"Word 95 version, also encrypted", [](DocStreams& s) {
             docx::put16(s.word_document, 2, 104);
             docx::put16(s.word_document, 10, 0x0300);
         }, Reason::old_word},
        {"Word 6's own block", [](DocStreams& s) {
             docx::put16(s.word_document, 0, 0xA5DC);
             docx::put16(s.word_document, 2, 101);
         }, Reason::old_word},
        {"Word 95's own block, an East Asian edition", [](DocStreams& s) {
             docx::put16(s.word_document, 0, 0xA699);
             docx::put16(s.word_document, 2, 104);
         }, Reason::old_word},
        {"Word 6's magic number with a later version", [](DocStreams& s) { docx::put16(s.word_document, 0, 0xA5DC); },
         Reason::damaged},
        {"encryption flag", [](DocStreams& s) { docx::put16(s.word_document, 10, 0x0300); }, Reason::encrypted},
        {"not a FIB", [](DocStreams& s) { docx::put16(s.word_document, 0, 0x1234); }, Reason::damaged},
        {"WordDocument cut inside the FIB", [](DocStreams& s) { s.word_document.resize(100); }, Reason::damaged},
        {"counts of the FIB run past the stream", [](DocStreams& s) { docx::put16(s.word_document, 32, 0xFFFF); },
         Reason::damaged},
        {"too few offset pairs", [](DocStreams& s) { docx::put16(s.word_document, 152, 33); }, Reason::damaged},
        {"no table stream", [](DocStreams& s) { s.table_name = "0Table"; }, Reason::damaged},
        {"body length over the 31 bits", [](DocStreams& s) { set32(s.word_document, test::kFibCcpText, 0x80000000); },
         Reason::damaged},
        {"body longer than the piece table", [](DocStreams& s) { set32(s.word_document, test::kFibCcpText, 25); },
         Reason::damaged},
        {"piece table past the table stream", [](DocStreams& s) {
             set32(s.word_document, fc_of(kClx), std::uint32_t(s.table.size()) - 4);
         }, Reason::damaged},
        {"piece table length past the stream", [](DocStreams& s) { set32(s.word_document, lcb_of(kClx), 0xFFFFFFF0); },
         Reason::damaged},
        {"piece table of another kind", [](DocStreams& s) { s.table[get32(s.word_document, fc_of(kClx))] = 0x05; },
         Reason::damaged},
        {"piece list of the wrong length", [](DocStreams& s) {
             const std::size_t clx = get32(s.word_document, fc_of(kClx));
             set32(s.table, clx + 1, get32(s.table, clx + 1) - 1);
         }, Reason::damaged},
        {"first piece not at 0", [](DocStreams& s) { set32(s.table, get32(s.word_document, fc_of(kClx)) + 5, 1); },
         Reason::damaged},
        {"pieces in descending order", [](DocStreams& s) {
             set32(s.table, get32(s.word_document, fc_of(kClx)) + 9, 30);
         }, Reason::damaged},
        {"piece text past WordDocument", [](DocStreams& s) {
             // The second piece's offset, in the second Pcd after the three positions.
             set32(s.table, get32(s.word_document, fc_of(kClx)) + 5 + 12 + 8 + 2, 0x3FFFFF00);
         }, Reason::damaged},
        {"character page table past the stream", [](DocStreams& s) {
             set32(s.word_document, lcb_of(kChpx), std::uint32_t(s.table.size()) + 8);
         }, Reason::damaged},
        {"character page table of the wrong length", [](DocStreams& s) {
             set32(s.word_document, lcb_of(kChpx), get32(s.word_document, lcb_of(kChpx)) - 4);
         }, Reason::damaged},
        {"character page past WordDocument", [](DocStreams& s) {
             const std::size_t plc = get32(s.word_document, fc_of(kChpx));
             set32(s.table, plc + 12, 0x3FFFFF);  // the first page number
         }, Reason::damaged},
        {"character page counts more runs than it holds", [](DocStreams& s) {
             const std::size_t plc = get32(s.word_document, fc_of(kChpx));
             s.word_document[get32(s.table, plc + 12) * 512 + 511] = char(0xFF);
         }, Reason::damaged},
        {"character properties run past their page", [](DocStreams& s) {
             const std::size_t page = get32(s.table, get32(s.word_document, fc_of(kChpx)) + 12) * 512;
             const std::size_t n = std::uint8_t(s.word_document[page + 511]);
             const std::size_t offset = std::uint8_t(s.word_document[page + (n + 1) * 4]) * 2;
             s.word_document[page + offset] = char(0xFF);
         }, Reason::damaged},
        {"paragraph page table past the stream", [](DocStreams& s) {
             set32(s.word_document, fc_of(kPapx), std::uint32_t(s.table.size()));
         }, Reason::damaged},
        {"paragraph page with its offsets out of order", [](DocStreams& s) {
             // The first piece's marks end paragraphs at 6, 11 and 12 from its start.
             const std::size_t page = get32(s.table, get32(s.word_document, fc_of(kPapx)) + 12) * 512;
             set32(s.word_document, page + 4, get32(s.word_document, page + 12));
         }, Reason::damaged},
        {"paragraph properties run past their page", [](DocStreams& s) {
             const std::size_t page = get32(s.table, get32(s.word_document, fc_of(kPapx)) + 12) * 512;
             const std::size_t n = std::uint8_t(s.word_document[page + 511]);
             const std::size_t entries = (n + 1) * 4;
             for (std::size_t i = 0; i < n; ++i) s.word_document[page + entries + i * 13] = char(0xFE);
             s.word_document[page + 0xFE * 2] = char(0x7F);
         }, Reason::damaged},
        {"piece names a modifier group that is not there", [](DocStreams& s) {
             docx::put16(s.table, get32(s.word_document, fc_of(kClx)) + 5 + 12 + 6, 0x0003);
         }, Reason::damaged},
        {"section table of the wrong length", [](DocStreams& s) {
             set32(s.word_document, lcb_of(kSed), get32(s.word_document, lcb_of(kSed)) + 3);
         }, Reason::damaged},
        {"section table past the stream", [](DocStreams& s) {
             set32(s.word_document, fc_of(kSed), std::uint32_t(s.table.size()) - 2);
         }, Reason::damaged},
    };
    for (const auto& c : cases) {
        DocStreams streams = test::doc_streams(good_layout());
        c.damage(streams);
        const std::string file = test::doc_file(streams);
        if (c.reason == Reason::old_word) {
            // The check before replacement names every old block so; locating reads Word 6's
            // and Word 95's own blocks by their layout (word6_reader_test.cpp).
            auto stories = DocReader().read_stories(file);
            ASSERT_FALSE(stories) << c.what;
            EXPECT_EQ(stories.reason(), c.reason) << c.what;
            if (docx::get16(streams.word_document, 0) != 0xA5EC) continue;
        }
        EXPECT_EQ(reason_of(read_file(file)), docx::reason_text(c.reason)) << c.what;
    }
}

TEST(DocRefused, FilesThatAreNoCompoundFileOrHoldNoWordDocument) {
    const std::string good = test::doc_file(good_layout());
    struct Case { const char* what; std::string file; };
    const Case cases[] = {
        {"empty", ""},
        {"text", "just some text, not a document"},
        {"a zip package", "PK\x03\x04\x14\x00\x00\x00\x08\x00"},
        {"the compound file signature alone", good.substr(0, 8)},
        {"cut inside the header", good.substr(0, 300)},
        {"no WordDocument stream", test::compound_file({{"1Table", "x"}, {"Data", "y"}})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reason_of(read_file(c.file)), docx::reason_text(Reason::not_doc)) << c.what;
}

// Encrypted documents leave no readable WordDocument (a password-protected .docx is an
// encrypted package in a compound file) or hide the real one behind rights management;
// RTF and web pages saved under a .doc name are named by their format.
TEST(DocRefused, EncryptedPackagesAndOtherFormatsAreNamedForWhatTheyAre) {
    const DocStreams good = test::doc_streams(good_layout());
    struct Case { const char* what; std::string file; Reason reason; };
    const Case cases[] = {
        {"password-encrypted package", test::compound_file({{"EncryptionInfo", "info"}, {"EncryptedPackage", "data"}}),
         Reason::encrypted},
        {"encrypted package without its information",
         test::compound_file({{"EncryptedPackage", "data"}, {"\x06" "DataSpaces", "map"}}), Reason::encrypted},
        {"rights-managed document beside a stand-in WordDocument",
         test::compound_file({{"WordDocument", good.word_document}, {good.table_name, good.table},
                              {"\x06" "DataSpaces", "map"}, {"\x09" "DRMContent", "data"}}),
         Reason::encrypted},
        {"rtf", "{\\rtf1\\ansi\\ansicpg936 text}", Reason::rtf_format},
        {"web page", "<html xmlns:w=\"urn:schemas-microsoft-com:office:word\"><body>text</body></html>",
         Reason::html_format},
        {"web archive", "MIME-Version: 1.0\r\nContent-Type: multipart/related; boundary=\"b\"\r\n",
         Reason::mht_format},
    };
    DocReader reader;
    for (const auto& c : cases) {
        EXPECT_EQ(reason_of(read_file(c.file)), docx::reason_text(c.reason)) << c.what;
        auto stories = reader.read_stories(c.file);
        ASSERT_FALSE(stories) << c.what;
        EXPECT_EQ(stories.reason(), c.reason) << c.what;
    }
}

TEST(DocRefused, TruncatedFilesNeverReadAsWhole) {
    const std::string good = test::doc_file(good_layout());
    for (std::size_t size = 512; size < good.size(); size += 512) {
        const auto read = read_file(good.substr(0, size));
        ASSERT_FALSE(read) << size;
        EXPECT_TRUE(read.reason() == Reason::not_doc || read.reason() == Reason::damaged) << size;
    }
}

}  // namespace
}  // namespace kestrane::worddoc
