// The find texts replacement searches for: caret codes, classes and quotes, over the match
// text of a paragraph (where a control byte stands for each character that has no text).
#include <gtest/gtest.h>

#include "automation/find_codes/replacement_text.h"
#include "automation/find_codes/match_characters.h"
#include "automation/find_codes/story_search.h"

namespace kestrane::automation {
namespace {

using Ranges = std::vector<ByteRange>;

Ranges found(const std::string& find, const std::string& text, bool match_case = false) {
    StorySearch search(find, match_case);
    EXPECT_EQ(search.problem(), CodeProblem::none) << find;
    Ranges out;
    search.find_all(text, out);
    return out;
}

TEST(StorySearch, CodesAndClassesMatchWhatTheyName) {
    const std::string object(1, kObjectChar), symbol(1, kSymbolChar), page(1, kPageBreakChar),
        column(1, kColumnBreakChar), hyphen(1, kNoBreakHyphenChar), soft(1, kSoftHyphenChar);
    struct Case {
        const char* what;
        std::string find, text;
        Ranges expected;
    };
    const Case cases[] = {
        {"^t is a tab", "a^tb", "a\tb atb", {{0, 3}}},
        {"^^ is a caret", "^^", "a^b", {{1, 2}}},
        {"^? is any character but an object or a page or column break", "a^?c",
         "abc a" + symbol + "c a" + object + "c a" + page + "c a" + column + "c a\tc",
         {{0, 3}, {4, 7}, {20, 23}}},
        {"^# is any digit, also a fullwidth one", "^#^#", "a12b３４", {{1, 3}, {4, 10}}},
        {"^$ is any letter, Chinese too", "^$", "1a中-", {{1, 2}, {2, 5}}},
        {"^w is a run of blanks and tabs, the longest", "a^wb", "ab a b a \t\u3000\u00A0 b", {{3, 6}, {7, 17}}},
        {"^s is a non-breaking space", "a^sb", "a b a\u00A0b", {{4, 8}}},
        {"^~ is a non-breaking hyphen, not a plain one", "a^~b", "a-b a" + hyphen + "b", {{4, 7}}},
        {"^- is an optional hyphen, as element or character", "a^-b", "a" + soft + "b a\u00ADb a-b",
         {{0, 3}, {4, 8}}},
        {"^l is a line break, not a page break", "a^lb", "a\nb a" + page + "b", {{0, 3}}},
        {"a typed line feed is any break", "a\nb", "a\nb a" + page + "b a" + column + "b", {{0, 3}, {4, 7}, {8, 11}}},
        {"^0nnn is a Windows-1252 character", "^0150^0169", "\u2013\u00A9", {{0, 5}}},
        {"^nnn is the same without the zero, letter case still folded", "^65", "aA", {{0, 1}, {1, 2}}},
        {"^unnnn is a Unicode character in decimal", "^u8212", "a\u2014b", {{1, 4}}},
        {"^+ ^= ^% ^v are em dash, en dash, section and pilcrow", "^+^=^%^v", "\u2014\u2013\u00A7\u00B6", {{0, 10}}},
        {"a code takes three digits at most", "^00651", "A1", {{0, 2}}},
        {"a straight single quote finds curly ones", "'a'", "'a' \u2018a\u2019 \u2019a\u2018",
         {{0, 3}, {4, 11}, {12, 19}}},
        {"a straight double quote finds curly ones", "\"\u4E2D\"", "\u201C\u4E2D\u201D \"\u4E2D\"", {{0, 9}, {10, 15}}},
        {"a curly quote finds only itself", "\u2018a\u2019", "'a' \u2018a\u2019", {{4, 11}}},
        {"classes ignore letter case like the rest", "\u00C4B^#", "\u00E4b1", {{0, 4}}},
        {"a typed control character is no document character", "a\x01" "b", "a" + object + "b", {}},
        {"the plain search still skips what no code names", "ab", "a" + symbol + "b ab", {{4, 6}}},
    };
    for (const auto& c : cases) EXPECT_EQ(found(c.find, c.text), c.expected) << c.what;
}

TEST(StorySearch, MatchCaseAppliesToCodesToo) {
    EXPECT_EQ(found("^65'", "a' A\u2019", true), (Ranges{{3, 7}}));
}

TEST(StorySearch, BadCodesAreToldApart) {
    struct Case {
        const char* text;
        CodeProblem find, replacement;
    };
    const auto none = CodeProblem::none, invalid = CodeProblem::invalid, unsupported = CodeProblem::unsupported;
    const Case cases[] = {
        {"^", invalid, invalid},          {"a^", invalid, invalid},       {"^z", invalid, invalid},
        {"^T", invalid, invalid},         {"^u", invalid, invalid},       {"^0", invalid, invalid},
        {"^0000", invalid, invalid},      {"^256", invalid, invalid},     {"^u70000", invalid, invalid},
        {"^0129", invalid, invalid},      // Windows-1252 has no character there
        {"^0651", invalid, invalid},      // three digits after the zero: 651
        {"^&", invalid, none},            {"^c", invalid, unsupported},   {"^?", none, invalid},
        {"^#", none, invalid},            {"^$", none, invalid},          {"^w", none, invalid},
        {"^p", unsupported, unsupported}, {"^13", unsupported, unsupported},
        {"^013", unsupported, unsupported}, {"^u13", unsupported, unsupported},
        {"^n", unsupported, unsupported}, {"^14", unsupported, unsupported},
        {"^m", unsupported, unsupported}, {"^12", unsupported, unsupported},
        {"^b", unsupported, invalid},     {"^f", unsupported, invalid},   {"^e", unsupported, invalid},
        {"^g", unsupported, invalid},     {"^a", unsupported, invalid},   {"^d", unsupported, invalid},
        {"^2", unsupported, invalid},     {"^p^z", invalid, invalid},     {"x^t^l^~^-^s^^", none, none},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StorySearch(c.text, false).problem(), c.find) << c.text;
        EXPECT_EQ(ReplacementText(c.text).problem(), c.replacement) << c.text;
    }
}

TEST(StorySearch, NothingIsFoundForAnEmptyOrImpossibleText) {
    EXPECT_TRUE(StorySearch("", false).empty());
    EXPECT_TRUE(StorySearch("a^0003", false).empty());  // a control character no XML text holds
    EXPECT_TRUE(StorySearch("^p", false).empty());
    EXPECT_FALSE(StorySearch("^?", false).empty());
}

TEST(StorySearch, AReplacementPutsInWhatItsCodesName) {
    using Kind = ReplacementPiece::Kind;
    ReplacementText r("a^tb^l^~^-^&^s^^^u8212^0003");
    ASSERT_EQ(r.problem(), CodeProblem::none);
    std::vector<Kind> kinds;
    for (const auto& p : r.pieces()) kinds.push_back(p.kind);
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::text, Kind::tab, Kind::text, Kind::line_break, Kind::no_break_hyphen,
                                        Kind::soft_hyphen, Kind::found_text, Kind::text}));
    EXPECT_EQ(r.pieces().back().text, "\u00A0^\u2014\x03");
    EXPECT_FALSE(r.writable());  // U+0003 cannot be stored
    EXPECT_FALSE(r.plain());
    EXPECT_TRUE(ReplacementText("x^^y^s").plain());
    EXPECT_EQ(ReplacementText("x^^y^s").plain_text(), "x^y\u00A0");
    EXPECT_FALSE(ReplacementText("x\xFFy").writable());  // ill-formed UTF-8
}

}  // namespace
}  // namespace kestrane::automation
