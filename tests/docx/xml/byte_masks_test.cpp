#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "docx/xml/byte_masks.h"

namespace kestrane::docx {
namespace {

// The fast masks (SSE2 where built with it) and the byte-by-byte ones agree for every byte
// value at every place of a block, the bytes above 0x7F (negative as char) among them.
TEST(ByteMasks, EveryByteAtEveryPlaceIsFlaggedAsByteByByte) {
    for (int value = 0; value < 256; ++value) {
        for (int at = 0; at < 64; ++at) {
            std::string block(64, 'a');
            block[at] = static_cast<char>(value);
            const std::uint64_t expected = is_tag_stop(static_cast<char>(value)) ? std::uint64_t{1} << at : 0;
            ASSERT_EQ(tag_stops_scalar(block.data()), expected) << value << " at " << at;
            ASSERT_EQ(tag_stops(block.data()), expected) << value << " at " << at;
        }
    }
    const std::string mixed = std::string("\"'>\0<&\r\n", 8) + std::string(48, '\xE4') + std::string("a\">\0'x'>", 8);
    ASSERT_EQ(mixed.size(), 64u);
    EXPECT_EQ(tag_stops(mixed.data()), tag_stops_scalar(mixed.data()));
}

}  // namespace
}  // namespace kestrane::docx
