#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "docx/xml/byte_masks.h"

namespace kestrane::docx {
namespace {

// The fast masks (SSE2 where built with it, and AVX2 where the processor has it) and the
// byte-by-byte ones agree for every byte value at every place of a block, the bytes above
// 0x7F (negative as char) among them.
TEST(ByteMasks, EveryByteAtEveryPlaceIsFlaggedAsByteByByte) {
    for (int value = 0; value < 256; ++value) {
        for (int at = 0; at < 64; ++at) {
            std::string block(64, 'a');
            block[at] = static_cast<char>(value);
            const std::uint64_t bit = std::uint64_t{1} << at;
            TagMasks expected;
            if (value == '>') expected.gt = bit;
            if (value == '"') expected.dq = bit;
            if (value == '\'' || value == 0) expected.odd = bit;
            ASSERT_EQ(tag_masks_scalar(block.data()), expected) << value << " at " << at;
            ASSERT_EQ(tag_masks(block.data()), expected) << value << " at " << at;
#ifdef KESTRANE_BYTE_MASKS_AVX2
            if (avx2_available()) {
                ASSERT_EQ(tag_masks_avx2(block.data()), expected) << value << " at " << at;
            }
#endif
            ASSERT_EQ(tag_masks(block.data()).stops(), is_tag_stop(static_cast<char>(value)) ? bit : 0);
        }
    }
    const std::string mixed = std::string("\"'>\0<&\r\n", 8) + std::string(48, '\xE4') + std::string("a\">\0'x'>", 8);
    ASSERT_EQ(mixed.size(), 64u);
    EXPECT_EQ(tag_masks(mixed.data()), tag_masks_scalar(mixed.data()));
#ifdef KESTRANE_BYTE_MASKS_AVX2
    if (avx2_available()) {
        EXPECT_EQ(tag_masks_avx2(mixed.data()), tag_masks_scalar(mixed.data()));
    }
#endif
    EXPECT_EQ(tag_masks(mixed.data()).gt, std::uint64_t{1} << 2 | std::uint64_t{1} << 58 | std::uint64_t{1} << 63);
}

}  // namespace
}  // namespace kestrane::docx
