#include <gtest/gtest.h>

#include "common/native_text.h"
#include "common/pieces.h"

namespace kestrane {
namespace {

using Pieces = std::vector<std::string>;

TEST(Pieces, SplitAtEveryFullStopKeepingEmptyPieces) {
    EXPECT_EQ(split_pieces(""), Pieces{""});
    EXPECT_EQ(split_pieces("abc"), Pieces{"abc"});
    EXPECT_EQ(split_pieces("a.b"), (Pieces{"a", "b"}));
    EXPECT_EQ(split_pieces("."), (Pieces{"", ""}));
    EXPECT_EQ(split_pieces(".a..b."), (Pieces{"", "a", "", "b", ""}));
    // Only "." separates; blanks stay and the ideographic full stop is ordinary.
    EXPECT_EQ(split_pieces(" a 。b. c"), (Pieces{" a 。b", " c"}));
}

TEST(NativeText, InvalidUtf8BecomesReplacementCharacters) {
    EXPECT_EQ(valid_utf8("报告.docx"), "报告.docx");
    EXPECT_EQ(valid_utf8("a\xff" "b"), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(valid_utf8("\xE6\x8A"), "\xEF\xBF\xBD\xEF\xBF\xBD");  // truncated sequence
    EXPECT_EQ(valid_utf8("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");  // surrogate
    EXPECT_EQ(valid_utf8("\xC0\xAF"), "\xEF\xBF\xBD\xEF\xBF\xBD");  // overlong
    EXPECT_EQ(valid_utf8("\xF0\x9F\x98\x80\x7F"), "\xF0\x9F\x98\x80\x7F");  // four bytes, and the last one-byte
    EXPECT_EQ(valid_utf8("\xE0\x9F\xBF"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");  // overlong, three bytes
    EXPECT_EQ(valid_utf8("\xF4\x90\x80\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");  // past U+10FFFF
    EXPECT_EQ(valid_utf8("\xE6\x8A" "a"), "\xEF\xBF\xBD\xEF\xBF\xBD" "a");  // cut short before another character
}

}  // namespace
}  // namespace kestrane
