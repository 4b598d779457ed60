#include <gtest/gtest.h>

#include "automation/office/replace_in_text.h"

namespace kestrane::office {
namespace {

TEST(ReplaceInText, AsThePlainSearchDoesIt) {
    struct Case {
        const char* text;
        const char* find;
        const char* replacement;
        const char* expected;
    };
    const Case cases[] = {
        {"Mark, MARK and mark", "mark", "x", "x, x and x"},
        {"aaaa", "aa", "b", "bb"},             // hits do not overlap
        {"aaa", "aa", "aab", "aaba"},          // nor is the new text searched again
        {"页眉文字页眉", "页眉", "标题", "标题文字标题"},
        {"ΣΊΣΥΦΟΣ", "σίσυφος", "S", "S"},      // folded, final sigma too
        {"Straße", "STRASSE", "x", "Straße"},  // simple folding keeps each length
        {"nothing", "", "x", "nothing"},
        {"tab\there", "\t", " ", "tab here"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(replace_ignoring_case(c.text, c.find, c.replacement), c.expected) << c.text << " / " << c.find;
}

}  // namespace
}  // namespace kestrane::office
