// One answer for every character, whichever walk asks: the stories walk reads each story
// from its own first character, the characters walk reads every piece from its start, and
// both must give a character the same properties, also where a story starts inside a run.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "worddoc/doc_reader.h"
#include "doc_builder.h"
#include "docx/package/little_endian.h"

namespace kestrane::worddoc {
namespace {

using Texts = std::vector<std::string>;

constexpr std::size_t kCcpFtn = test::kFibCcpText + 4;
constexpr std::size_t kCcpHdd = test::kFibCcpText + 8;
constexpr std::size_t kChpx = 12;

test::DocLayout layout_of(std::vector<test::DocPiece> pieces, std::vector<test::DocRun> runs) {
    test::DocLayout layout;
    layout.pieces = std::move(pieces);
    layout.runs = std::move(runs);
    return layout;
}

// Where the character property page the table's entry `index` names starts in the
// WordDocument stream.
std::size_t character_page(const test::DocStreams& streams, std::size_t index) {
    const std::size_t pair = test::fib_pair_offset(kChpx);
    const std::uint32_t plc = docx::get32(streams.word_document, pair);
    const std::uint32_t pages = (docx::get32(streams.word_document, pair + 4) - 4) / 8;
    return std::size_t(docx::get32(streams.table, plc + 4 * (pages + 1) + 4 * index)) * 512;
}

// Neither walk reads the file: both name it damaged.
void expect_both_walks_damaged(DocReader& reader, const std::string& file) {
    auto stories = reader.read_stories(file);
    ASSERT_FALSE(stories);
    EXPECT_EQ(stories.reason(), docx::Reason::damaged);
    auto characters = reader.read_characters(file);
    ASSERT_FALSE(characters);
    EXPECT_EQ(characters.reason(), docx::Reason::damaged);
}

// A body of body_length characters of one piece, the rest of it a footnote story.
test::DocStreams with_footnotes(const test::DocLayout& layout, std::uint32_t body_length) {
    test::DocLayout with = layout;
    with.body_length = body_length;
    test::DocStreams streams = test::doc_streams(with);
    std::uint32_t total = 0;
    for (const auto& piece : layout.pieces) total += std::uint32_t(piece.text.size());
    docx::put32(streams.word_document, kCcpFtn, total - body_length);
    return streams;
}

TEST(DocStoryWalks, AStoryStartingInsideARunReadsAsItsCharacters) {
    struct Case {
        const char* what;
        test::DocLayout layout;
        std::uint32_t body_length;
        Texts body, notes;
    };
    const std::string symbol = test::sprm_symbol(0xF04A);
    const std::string deleted = test::sprm_on(0x0800);
    const Case cases[] = {
        {"a symbol run over the body's end", layout_of({{u"ab\rcd\r", true}}, {{1, 4, symbol}}), 3, {"a"}, {"d"}},
        {"the same in a piece of two bytes a character", layout_of({{u"ab\rcd\r", false}}, {{1, 4, symbol}}), 3,
         {"a"}, {"d"}},
        {"deleted text over the body's end", layout_of({{u"ab\rcde\r", true}}, {{2, 5, deleted}}), 3, {"ab"},
         {"e"}},
        {"runs of like properties in turn",
         layout_of({{u"abcd\refghijklmn\r", true}},
                   {{0, 4, symbol}, {4, 8, test::sprm_symbol(0xF04B)}, {12, 16, test::sprm_on(0x0835)}}),
         5, {""}, {"hijklmn"}},
    };
    for (const auto& c : cases) {
        const std::string file = test::doc_file(with_footnotes(c.layout, c.body_length));
        DocReader reader;
        auto stories = reader.read_stories(file);
        ASSERT_TRUE(stories) << c.what;
        auto characters = reader.read_characters();
        ASSERT_TRUE(characters) << c.what;
        const std::uint32_t notes_end = characters->body_length + characters->footnote_length;
        EXPECT_EQ(stories->body, c.body) << c.what;
        EXPECT_EQ(stories->others, c.notes) << c.what;
        EXPECT_EQ(paragraphs_of(*characters, 0, characters->body_length), c.body) << c.what;
        EXPECT_EQ(paragraphs_of(*characters, characters->body_length, notes_end), c.notes) << c.what;
    }
}

// The fault fuzzing found: a character page whose run offsets do not ascend. Looked up
// from the piece's start, the footnote's first characters fell into the symbol run; looked
// up from the footnote's own start, into the plain one, so the stories walk read them as
// text and the characters walk as symbols. Such a page breaks the format's rule (offsets
// ascending) and the document is damaged, for every reading.
TEST(DocStoryWalks, ACharacterPageWithRunsOutOfOrderIsDamaged) {
    const test::DocLayout layout = layout_of(
        {{u"abcd\refghijklmn\r", true}},
        {{0, 4, test::sprm_symbol(0xF04A)}, {4, 8, test::sprm_symbol(0xF04B)}, {12, 16, test::sprm_on(0x0835)}});
    test::DocStreams streams = with_footnotes(layout, 5);
    // The page's offsets: the runs [0, 4), [4, 8), [8, 12), [12, 16) from the text's start;
    // the second and third swapped.
    const std::size_t page = character_page(streams, 0);
    ASSERT_EQ(std::uint8_t(streams.word_document[page + 511]), 4);
    const std::uint32_t second = docx::get32(streams.word_document, page + 4);
    docx::put32(streams.word_document, page + 4, docx::get32(streams.word_document, page + 8));
    docx::put32(streams.word_document, page + 8, second);
    const std::string file = test::doc_file(streams);

    DocReader reader;
    auto body = reader.read_bytes(file, [](std::string_view) {});
    ASSERT_FALSE(body);
    EXPECT_EQ(body.reason(), docx::Reason::damaged);
    expect_both_walks_damaged(reader, file);
}

// Found by fuzzing too: a header story of its guard mark alone holds no header part, so
// the stories walk did not read it, while the characters walk did and failed on its
// damaged page. Every character of the stories reads, or the document is damaged for both.
TEST(DocStoryWalks, AHeaderStoryOfNoPartsStillHasToRead) {
    test::DocLayout layout = layout_of({{u"body\r", true}, {u"\r", true}}, {});
    layout.body_length = 5;
    test::DocStreams streams = test::doc_streams(layout);
    docx::put32(streams.word_document, kCcpHdd, 1);
    // The guard mark's page (the second piece's) counts more runs than it holds.
    const std::size_t page = character_page(streams, 1);
    streams.word_document[page + 511] = char(0xFF);
    const std::string file = test::doc_file(streams);

    DocReader reader;
    Texts body;
    ASSERT_TRUE(reader.read_bytes(file, [&](std::string_view text) { body.emplace_back(text); }));
    EXPECT_EQ(body, Texts{"body"});
    expect_both_walks_damaged(reader, file);
}

}  // namespace
}  // namespace kestrane::worddoc
