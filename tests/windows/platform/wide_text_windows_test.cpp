// UTF-8 and wide text both ways through the system's converters, and a native path shown
// as UTF-8: what is not valid becomes U+FFFD, never an exception.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/native_text.h"
#include "common/wide_text.h"

namespace kestrane {
namespace {

TEST(WideText, ValidTextBothWaysAndWhatIsNotValidAsTheReplacementCharacter) {
    struct Case {
        const char* what;
        std::string utf8;
        std::wstring wide;
    };
    const Case both_ways[] = {
        {"empty", "", L""},
        {"Chinese", "\xE6\x8A\xA5\xE5\x91\x8A.docx", L"\u62A5\u544A.docx"},
        {"a surrogate pair", "\xF0\x9F\x98\x80", L"\xD83D\xDE00"},
    };
    for (const Case& c : both_ways) {
        EXPECT_EQ(utf8_to_wide(c.utf8), c.wide) << c.what;
        EXPECT_EQ(wide_to_utf8(c.wide), c.utf8) << c.what;
    }
    EXPECT_EQ(utf8_to_wide("a\xFF" "b"), L"a\uFFFD" L"b");
    for (const std::wstring& lone : {std::wstring(L"\xD800x"), std::wstring(L"x\xDC00")}) {
        const std::string expected = lone[0] == L'x' ? "x\xEF\xBF\xBD" : "\xEF\xBF\xBDx";
        EXPECT_EQ(wide_to_utf8(lone), expected);
        EXPECT_EQ(path_to_utf8(std::filesystem::path(lone)), expected);
    }
}

}  // namespace
}  // namespace kestrane
