// The header story cut into its parts by PlcfHdd, as Word writes it: the last position is
// undefined, and a story of its guard mark alone holds no header at all.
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

constexpr std::size_t kCcpHdd = test::kFibCcpText + 2 * 4;
constexpr std::size_t kPlcfHdd = 11;

// A body "body" and a header story of the given text, cut by the given positions.
std::string with_headers(const std::u16string& header_story, const std::vector<std::uint32_t>& positions) {
    test::DocLayout layout;
    layout.pieces = {{u"body\r" + header_story, true}};
    layout.body_length = 5;
    test::DocStreams streams = test::doc_streams(layout);
    docx::put32(streams.word_document, kCcpHdd, std::uint32_t(header_story.size()));
    const std::size_t pair = test::fib_pair_offset(kPlcfHdd);
    docx::put32(streams.word_document, pair, std::uint32_t(streams.table.size()));
    docx::put32(streams.word_document, pair + 4, std::uint32_t(positions.size() * 4));
    for (std::uint32_t p : positions) {
        streams.table.resize(streams.table.size() + 4);
        docx::put32(streams.table, streams.table.size() - 4, p);
    }
    return test::doc_file(streams);
}

// Six separators, then one section's six parts, of which the odd-page header is "Head".
std::vector<std::uint32_t> one_section(std::uint32_t last) { return {0, 0, 0, 0, 0, 0, 0, 0, 5, 5, 5, 5, 5, last}; }

TEST(DocHeaderParts, TheLastPositionIsIgnoredAndBadOnesAreDamage) {
    struct Case {
        const char* what;
        std::u16string story;
        std::vector<std::uint32_t> positions;
        bool reads;
        std::size_t parts;  // with the guard mark's own
    };
    const std::u16string story = u"Head\r\r";  // the header and its guard mark, then the story's own
    const Case cases[] = {
        {"last position one past the story", story, one_section(6), true, 13},
        {"last position far past the story", story, one_section(0xFFFFFFFF), true, 13},
        {"last position before the one ending the last part", story, one_section(3), true, 13},
        {"a part ending past the story", story, {0, 0, 0, 0, 0, 0, 0, 0, 5, 5, 5, 5, 7, 8}, false, 0},
        {"positions descending", story, {0, 0, 0, 0, 0, 0, 0, 4, 2, 5, 5, 5, 5, 6}, false, 0},
        {"only the undefined position", story, {6}, false, 0},
        {"a guard mark alone, positions of no meaning", u"\r", {0, 0, 0, 0, 0, 0, 0, 4, 0xFFFFFFFF, 0, 3}, true, 0},
    };
    for (const auto& c : cases) {
        auto stories = DocReader().read_stories(with_headers(c.story, c.positions));
        ASSERT_EQ(bool(stories), c.reads) << c.what;
        if (!stories) {
            EXPECT_EQ(stories.reason(), docx::Reason::damaged) << c.what;
            continue;
        }
        EXPECT_EQ(stories->body, Texts{"body"}) << c.what;
        ASSERT_EQ(stories->headers.size(), c.parts) << c.what;
        if (c.parts > kFirstOddHeader) {
            EXPECT_EQ(stories->headers[kFirstOddHeader], Texts{"Head"}) << c.what;
        }
    }
}

}  // namespace
}  // namespace kestrane::worddoc
