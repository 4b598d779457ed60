#pragma once
// The stories of one corpus document: the main document part, the first section's default
// header and footer, and the second section's own header.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "bench/corpus_random.h"

namespace kestrane::bench {

// Marker texts placed in every document, so that locating and replacing have known hits.
inline constexpr std::string_view header_mark = "KESTRANE-HEADER-MARK";    // header1, header2
inline constexpr std::string_view header_mark_zh = "页眉标记";               // header1, header2
inline constexpr std::string_view header2_mark = "KESTRANE-HEADER2-MARK";  // header2 only
inline constexpr std::string_view footer_mark = "KESTRANE-FOOTER-MARK";    // footer1
inline constexpr std::string_view footer_mark_zh = "页脚标记";               // footer1
inline constexpr std::string_view body_mark = "KESTRANE-BODY-MARK";        // body, one split over runs
inline constexpr std::string_view body_mark_zh = "正文标记";                 // body, one split over runs

// Relationship ids the stories use; the package writer declares them.
inline constexpr std::string_view header1_id = "rId4";
inline constexpr std::string_view footer1_id = "rId5";
inline constexpr std::string_view header2_id = "rId6";
inline constexpr std::string_view link_id = "rId9";
inline constexpr std::string_view numbering_id = "rId10";
inline constexpr std::string_view logo_id = "rId1";  // in header1's own relationships

struct DocumentStories {
    std::string document, header1, footer1, header2;
    std::vector<std::string> revisions;  // revision ids used, the first is the root
    std::size_t paragraphs = 0;          // body paragraphs, table cells included
    std::size_t characters = 0;          // bytes of body text
};

// Body of `paragraphs` running paragraphs (at least 8) plus a 4 x 3 table, split into
// two sections; the document's number shows in its title and header. With repeat above 1,
// the running paragraphs between the table and the section break stand that many times
// over: a long document of much the same text, which compresses far better.
DocumentStories make_stories(CorpusRandom& random, std::size_t number, std::size_t paragraphs,
                             std::size_t repeat = 1);

}  // namespace kestrane::bench
