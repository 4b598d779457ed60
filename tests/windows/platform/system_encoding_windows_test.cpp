// record.txt's encoding on Windows: the active ANSI code page with CR LF line ends. Run
// with the Chinese (GBK, 936) code page active.
#include <gtest/gtest.h>
#include <windows.h>

#include "record/system_encoding.h"

namespace kestrane {
namespace {

TEST(WindowsRecordEncoding, ChineseCodePageGivesGbkBytesWithCrLf) {
    ASSERT_EQ(GetACP(), 936u) << "run with a Chinese locale (LANG=zh_CN.UTF-8)";
    auto bytes = encode_for_system("中文\nab\n");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, "\xD6\xD0\xCE\xC4\r\nab\r\n");
    EXPECT_EQ(encode_for_system(""), std::string());
}

TEST(WindowsRecordEncoding, ACharacterTheCodePageLacksIsRefused) {
    ASSERT_EQ(GetACP(), 936u);
    struct Case { const char* text; };
    // A Korean syllable, an emoji, and an accented letter GBK approximates without it.
    for (const Case& c : {Case{"한"}, Case{"\xF0\x9F\x98\x80"}, Case{"caf\xC3\xA9 \xC3\xB1"}})
        EXPECT_FALSE(encode_for_system(c.text)) << c.text;
    EXPECT_FALSE(encode_for_system("\xFF bad"));
}

TEST(WindowsRecordEncoding, SystemTextIsReadInTheCodePage) {
    ASSERT_EQ(GetACP(), 936u);
    EXPECT_EQ(system_text_to_utf8("\xD6\xD0\xCE\xC4"), "中文");
}

}  // namespace
}  // namespace kestrane
