// Replaced files left to the reaper are all gone once it is, however many were waiting.
#include <gtest/gtest.h>

#include "docx/package/file_replace.h"
#include "docx/package/old_file_reaper.h"
#include "support/temp_dir.h"

namespace kestrane::docx {
namespace {

namespace fs = std::filesystem;

std::size_t entries(const fs::path& dir) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

// Handed over either way, more than may wait at once: the one that may remove at once,
// and the one that never does (its caller waiting for room first).
TEST(OldFileReaper, EveryFileHandedOverIsRemovedByTheEnd) {
    for (bool may_remove_at_once : {true, false}) {
        test::TempDir tmp;
        {
            OldFileReaper reaper;
            for (int i = 0; i < 1200; ++i) {
                const fs::path old = tmp.write("old" + std::to_string(i), "x");
                if (may_remove_at_once) {
                    reaper.remove_later(old);
                    continue;
                }
                reaper.wait_for_room();
                reaper.hand_over(old);
            }
        }
        EXPECT_EQ(entries(tmp.path()), 0u) << may_remove_at_once;
    }
}

TEST(OldFileReaper, AReplacedFileLeavesNothingBesideItAndOtherNamesKeepTheOldContent) {
    test::TempDir tmp;
    const fs::path file = tmp.write("d.docx", "old");
    fs::create_hard_link(file, tmp.path() / "other-name");
    {
        OldFileReaper reaper;
        ASSERT_TRUE(replace_file(file, "new", {true, &reaper}));
        EXPECT_EQ(test::read_file(file), "new");
    }
    EXPECT_EQ(test::read_file(tmp.path() / "other-name"), "old");
    EXPECT_EQ(entries(tmp.path()), 2u);
}

}  // namespace
}  // namespace kestrane::docx
