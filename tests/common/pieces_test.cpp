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
}

}  // namespace
}  // namespace kestrane
