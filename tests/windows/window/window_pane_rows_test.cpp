// The pane's rows on their own, with a measure of one unit a character (two for the CJK
// ideographs, as a fixed-pitch face draws them): cut at any character where the next
// would not fit, one row for each empty paragraph, appending re-breaking only the
// paragraph it extends, and a surrogate pair never cut in two.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/win32/pane_rows.h"

namespace kestrane::win32 {
namespace {

int units(wchar_t c) { return c >= 0x4E00 && c <= 0x9FFF ? 2 : 1; }

std::size_t fit(std::wstring_view text, int width) {
    int used = 0;
    std::size_t count = 0;
    for (wchar_t c : text) {
        if (used + units(c) > width) break;
        used += units(c);
        ++count;
    }
    return count;
}

// Each row as the text it shows.
std::vector<std::wstring> shown(const PaneRows& rows) {
    std::vector<std::wstring> out;
    for (const auto& row : rows.rows()) out.push_back(rows.text().substr(row.start, row.length));
    return out;
}

struct Case {
    std::vector<std::wstring> appends;
    int width;
    std::vector<std::wstring> rows;
};

TEST(PaneRows, BreaksAtAnyCharacterWhereTheNextWouldNotFit) {
    const Case cases[] = {
        {{}, 5, {L""}},
        {{L"abc"}, 5, {L"abc"}},
        {{L"abcdefghijk"}, 5, {L"abcde", L"fghij", L"k"}},
        {{L"ab\n"}, 5, {L"ab", L""}},
        {{L"ab\n\ncd\n"}, 5, {L"ab", L"", L"cd", L""}},
        {{L"甲乙丙ab"}, 5, {L"甲乙", L"丙ab"}},
        {{L"甲"}, 1, {L"甲"}},  // at least one character a row
        // Appending extends the last paragraph: it is broken again as a whole.
        {{L"abc", L"def", L"g\nxy"}, 5, {L"abcde", L"fg", L"xy"}},
        {{L"abcdefg\n", L"hi"}, 5, {L"abcde", L"fg", L"hi"}},
        // A pair of surrogates stays on one row.
        {{L"abcd\U0001F600ef"}, 5, {L"abcd", L"\U0001F600ef"}},
        {{L"\U0001F600\U0001F600"}, 1, {L"\U0001F600", L"\U0001F600"}},
        {{L"abc"}, 0, {L"abc"}},  // no width yet: nothing broken
    };
    for (const Case& c : cases) {
        PaneRows rows;
        std::wstring all;
        for (const auto& text : c.appends) {
            rows.append(text, fit, c.width);
            all += text;
        }
        EXPECT_EQ(rows.text(), all);
        EXPECT_EQ(shown(rows), c.rows) << c.width << " " << all.size();
    }
}

TEST(PaneRows, AppendingGivesTheFirstRowThatChanged) {
    PaneRows rows;
    EXPECT_EQ(rows.append(L"abcdefg", fit, 5), 0u);
    EXPECT_EQ(rows.append(L"h\n", fit, 5), 0u) << "its paragraph grew";
    EXPECT_EQ(rows.append(L"ij\n", fit, 5), 2u) << "after the line feed: the empty last row is the first";
    EXPECT_EQ(shown(rows), (std::vector<std::wstring>{L"abcde", L"fgh", L"ij", L""}));
}

TEST(PaneRows, RebreakingForAnotherWidthKeepsTheText) {
    PaneRows rows;
    rows.append(L"abcdefgh\nij", fit, 3);
    EXPECT_EQ(shown(rows), (std::vector<std::wstring>{L"abc", L"def", L"gh", L"ij"}));
    rows.rebreak(fit, 5);
    EXPECT_EQ(shown(rows), (std::vector<std::wstring>{L"abcde", L"fgh", L"ij"}));
    rows.clear();
    EXPECT_EQ(shown(rows), (std::vector<std::wstring>{L""}));
    EXPECT_EQ(rows.text(), L"");
}

TEST(PaneRows, EveryPositionBelongsToTheRowItStartsOrEnds) {
    PaneRows rows;
    rows.append(L"abcdefg\n\nxy", fit, 5);  // rows: abcde | fg | (empty) | xy
    const std::pair<std::size_t, std::size_t> positions[] = {{0, 0}, {4, 0}, {5, 1}, {7, 1},
                                                             {8, 2}, {9, 3}, {11, 3}};
    for (auto [at, row] : positions) EXPECT_EQ(rows.row_of(at), row) << at;
}

}  // namespace
}  // namespace kestrane::win32
