// The locale codeset conversions exist on POSIX systems only.
#ifndef _WIN32

#include <gtest/gtest.h>

#include "record/codeset_conversion.h"
#include "record/system_encoding.h"
#include "scoped_env.h"

namespace kestrane {
namespace {

using test::ScopedEnv;

TEST(EncodeToCodeset, ConvertsExactlyOrRefuses) {
    struct Case {
        const char* codeset;
        std::string text;
        std::optional<std::string> bytes;
    } cases[] = {
        {"GBK", "中文\n", std::string("\xd6\xd0\xce\xc4\n")},
        {"GBK", "表情😀", std::nullopt},
        {"ISO-8859-1", "café\n", std::string("caf\xe9\n")},
        {"ISO-8859-1", "中", std::nullopt},
        // A shifting encoding must end back in its initial state.
        {"ISO-2022-JP", "日本", std::string("\x1b$BF|K\\\x1b(B")},
        // The C locale's codeset counts as UTF-8: the text goes through unchanged.
        {"ANSI_X3.4-1968", "中文\n", std::string("中文\n")},
        {"UTF-8", "中文", std::string("中文")},
        {"utf8", "", std::string()},
        {"UTF-8", "bad\xff", std::nullopt},
        {"GBK", "bad\xff", std::nullopt},
        {"NO-SUCH-CODESET", "a", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(encode_to_codeset(c.text, c.codeset), c.bytes) << c.codeset << " " << c.text;
}

TEST(EncodeToCodeset, GrowsItsBufferForWideEncodings) {
    auto bytes = encode_to_codeset(std::string(5000, 'a'), "UTF-32LE");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), 20000u);
    EXPECT_EQ(bytes->substr(0, 4), std::string("a\0\0\0", 4));
}

TEST(LocaleCodeset, FollowsTheEnvironment) {
    {
        ScopedEnv all("LC_ALL", "C.UTF-8");
        EXPECT_EQ(locale_codeset(), "UTF-8");
        EXPECT_EQ(encode_for_system("中文\n"), std::optional<std::string>("中文\n"));
        // A system message reaches the window as valid UTF-8 whatever its bytes.
        EXPECT_EQ(system_text_to_utf8("No space\xff"), "No space\xef\xbf\xbd");
    }
    {
        ScopedEnv all("LC_ALL", "C");
        EXPECT_TRUE(codeset_is_utf8(locale_codeset())) << locale_codeset();
        EXPECT_EQ(encode_for_system("中文\n"), std::optional<std::string>("中文\n"));
    }
    {
        // A locale that does not exist leaves the C locale.
        ScopedEnv all("LC_ALL", "xx_NOWHERE.ISO-8859-1");
        EXPECT_TRUE(codeset_is_utf8(locale_codeset())) << locale_codeset();
    }
}

}  // namespace
}  // namespace kestrane

#endif
