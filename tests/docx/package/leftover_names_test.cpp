// The names a replacement gives its files are the ones the clearing of leftovers knows,
// and short whatever the document's name.
#include <gtest/gtest.h>

#include <cstdint>

#include "docx/package/leftover_names.h"

namespace kestrane::docx {
namespace {

TEST(LeftoverNames, EveryNameMadeIsKnownAsALeftoverAndFitsAnyDirectory) {
    for (std::uint64_t random : {std::uint64_t{0}, std::uint64_t{0x0123456789abcdef}, ~std::uint64_t{0},
                                 std::uint64_t{0xfedcba9876543210}}) {
        const std::string temporary = temporary_name(random);
        const std::string old = old_name(temporary);
        EXPECT_TRUE(is_leftover_name(temporary)) << temporary;
        EXPECT_TRUE(is_leftover_name(old)) << old;
        EXPECT_NE(old, temporary);
        EXPECT_EQ(old.size(), temporary.size());
        EXPECT_LE(temporary.size(), 32u);
    }
    EXPECT_NE(temporary_name(1), temporary_name(2));
}

}  // namespace
}  // namespace kestrane::docx
