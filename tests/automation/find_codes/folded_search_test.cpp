#include <gtest/gtest.h>

#include "automation/find_codes/folded_search.h"

namespace kestrane::automation {
namespace {

using Ranges = std::vector<ByteRange>;

TEST(FoldedSearch, EveryOccurrenceLeftToRightWithoutOverlap) {
    struct Case { const char* needle; const char* text; Ranges expected; };
    const Case cases[] = {
        {"aab", "aaab", {{1, 4}}},                 // a partial match that restarts inside itself
        {"abab", "abababab", {{0, 4}, {4, 8}}},
        {"aa", "aaaaa", {{0, 2}, {2, 4}}},
        {"abc", "ab", {}},
        {"ä", "xÄy", {{1, 3}}},                    // byte offsets around a two-byte letter
        {"ｂ", "ＡＢＣ", {{3, 6}}},
        {"K", "\xE2\x84\xAA", {{0, 3}}},           // KELVIN SIGN folds to k
        {"x", "a\xFFx", {{2, 3}}},                 // an ill-formed byte matches nothing
        {"Key", "中KEY文key\xE4kEy", {{3, 6}, {9, 12}, {13, 16}}},  // ASCII among other characters
        {"sk", "\xC5\xBF\xE2\x84\xAA Sk", {{0, 5}, {6, 8}}},       // LONG S and KELVIN SIGN fold to ASCII
        {"-1", "a-1--1-", {{1, 3}, {4, 6}}},       // a needle starting with no letter
        {"[", "{[", {{1, 2}}},                     // "[" and "{" differ by the letter-case bit
        {"AB-C", "ab-ab-cab-c-", {{3, 7}, {7, 11}}},  // anchored on its first byte without case
        {"aa-", "aaaa-", {{2, 5}}},                // a match found from a byte well inside it
    };
    for (const auto& c : cases) {
        FoldedSearch search(c.needle, false);
        Ranges found;
        search.find_all(c.text, found);
        EXPECT_EQ(found, c.expected) << c.needle << " in " << c.text;
    }
}

TEST(FoldedSearch, MatchCaseComparesCodePointsAsTheyAre) {
    FoldedSearch search("Ab", true);
    Ranges found;
    search.find_all("ab AB Ab", found);
    EXPECT_EQ(found, (Ranges{{6, 8}}));
}

}  // namespace
}  // namespace kestrane::automation
