/*
 * Checks that getsig returns the 16 raw bytes of the MD5 digest of a string, comparing their hex
 * form with known digests, including for an empty string and one with an embedded NUL.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "record/signature.h"

namespace kestrane {
namespace {

// Each byte becomes two lowercase hex digits; buf holds the two digits and snprintf's terminating
// NUL.
std::string hex(const std::string& bytes) {
    std::string out;
    char buf[3];
    for (unsigned char c : bytes) {
        std::snprintf(buf, sizeof buf, "%02x", c);
        out += buf;
    }
    return out;
}

TEST(Getsig, IsTheRawMd5DigestOfTheUtf8Bytes) {
    struct Case { std::string text, md5; } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"内容已经保存\n", "6d5ffd3d2d8df862b140508531b5262a"},
        {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b"},
    };
    for (const auto& c : cases) {
        std::string digest = getsig(c.text);
        // The size is checked apart from the digest so that a wrong length is easy to tell from
        // wrong content; the expected md5 is streamed to name the failing case.
        EXPECT_EQ(digest.size(), 16u) << c.md5;
        EXPECT_EQ(hex(digest), c.md5);
    }
}

}  // namespace
}  // namespace kestrane
