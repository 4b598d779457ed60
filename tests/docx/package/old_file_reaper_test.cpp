// Replaced files left to the reaper are all gone once it is, however many were waiting and
// however long it was held; released, it removes them without waiting for the end.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "docx/package/file_replace.h"
#include "docx/package/group_commit.h"
#include "docx/package/old_file_reaper.h"
#include "support/temp_dir.h"

namespace kestrane::docx {
namespace {

namespace fs = std::filesystem;

std::size_t entries(const fs::path& dir) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

// Whether dir comes down to `left` entries within a minute, the reaper living on.
bool comes_down_to(const fs::path& dir, std::size_t left) {
    for (int i = 0; i < 6000 && entries(dir) > left; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return entries(dir) == left;
}

// Many more than may wait at once (each said to hold 16 MiB, so the room is a few dozen):
// through the call that may remove at once, the one that never does (its caller waiting
// for room first), and that one while the reaper is held and never released (removals
// going on past half of the room, else the caller would wait for ever).
TEST(OldFileReaper, EveryFileHandedOverIsRemovedByTheEnd) {
    enum Way { may_remove_at_once, handed_over, handed_over_held };
    for (Way way : {may_remove_at_once, handed_over, handed_over_held}) {
        SCOPED_TRACE(way);
        test::TempDir tmp;
        {
            OldFileReaper reaper;
            if (way == handed_over_held) reaper.hold();
            for (int i = 0; i < 1200; ++i) {
                const fs::path old = tmp.write("old" + std::to_string(i), "x");
                const std::uint64_t size = std::uint64_t(16) << 20;
                if (way == may_remove_at_once) {
                    reaper.remove_later(old, size);
                    continue;
                }
                reaper.wait_for_room();
                reaper.hand_over(old, size);
            }
        }
        EXPECT_EQ(entries(tmp.path()), 0u);
    }
}

// Fewer than a batch of the threads' own, and a commit's old files once all its
// replacements are done: both gone while the reaper lives on.
TEST(OldFileReaper, ReleasedItRemovesEveryFileWaiting) {
    {
        test::TempDir tmp;
        OldFileReaper reaper(2);
        reaper.hold();
        for (int i = 0; i < 5; ++i) reaper.hand_over(tmp.write("old" + std::to_string(i), "x"), 1);
        reaper.release();
        EXPECT_TRUE(comes_down_to(tmp.path(), 0));
    }
    test::TempDir tmp;
    auto reaper = std::make_shared<OldFileReaper>(2);
    GroupCommit commit(system_file_calls(), reaper);
    std::vector<std::shared_ptr<const PendingReplacement>> pending;
    for (int i = 0; i < 40; ++i) {
        auto queued = commit.replace(tmp.write(std::to_string(i) + ".docx", "old"), "new");
        ASSERT_TRUE(queued);
        pending.push_back(*queued);
    }
    for (const auto& replacement : pending) EXPECT_TRUE(replacement->wait());
    EXPECT_TRUE(comes_down_to(tmp.path(), 40));  // only the documents, in their new content
    EXPECT_EQ(test::read_file(tmp.path() / "7.docx"), "new");
}

// The room is disk space as well as files: past it a file is removed before the call
// returns, held or not.
TEST(OldFileReaper, AFileBeyondTheRoomsDiskSpaceIsRemovedAtOnce) {
    test::TempDir tmp;
    OldFileReaper reaper;
    reaper.hold();
    const fs::path large = tmp.write("large", "x"), small = tmp.write("small", "x");
    reaper.remove_later(large, std::uint64_t(1) << 50);
    reaper.remove_later(small, 1);
    EXPECT_FALSE(fs::exists(small));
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
