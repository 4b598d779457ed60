// Putting a written file in its target's place: the old file stays under one other name
// for the reaper, whether the system swaps the two names or the old file is linked to a
// second name first, and a directory that took the target's name meanwhile is left where
// it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "docx/package/file_replace.h"
#include "docx/package/leftover_names.h"
#include "support/temp_dir.h"

namespace kestrane::docx {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> names(const fs::path& dir) {
    std::vector<std::string> all;
    for (const auto& entry : fs::directory_iterator(dir)) all.push_back(entry.path().filename().string());
    std::sort(all.begin(), all.end());
    return all;
}

// The system's calls, but names are never swapped (as on file systems without that).
class NoExchange : public FileCalls {
public:
    int exchange(Handle, Name, Handle, Name) override {
        errno = EINVAL;
        return -1;
    }
};

// Runs `check` in a fresh folder with each way of putting a file in place: the system's
// calls, which swap the two names, and calls that cannot, which link the old file first.
template <class Check>
void with_each_way(Check check) {
    FileCalls system;
    NoExchange no_exchange;
    for (FileCalls* calls : {&system, static_cast<FileCalls*>(&no_exchange)}) {
        SCOPED_TRACE(calls == &system ? "swapped" : "linked, then renamed over");
        test::TempDir tmp;
        check(*calls, tmp);
    }
}

TEST(FilePlace, TheOldFileStaysUnderOneOtherNameUntilRemoved) {
    with_each_way([](FileCalls& calls, test::TempDir& tmp) {
        const fs::path file = tmp.write("d.docx", "old");
        auto staged = stage_file(file, "new", calls);
        ASSERT_TRUE(staged);
        auto old = place_staged(**staged, calls, true);
        ASSERT_TRUE(old);
        staged->reset();
        EXPECT_EQ(test::read_file(file), "new");
        ASSERT_EQ(old->parent_path(), tmp.path());
        EXPECT_TRUE(is_leftover_name(old->filename().string())) << *old;
        EXPECT_EQ(test::read_file(*old), "old");
        EXPECT_EQ(names(tmp.path()).size(), 2u);

        // Not kept: the rename frees it.
        staged = stage_file(file, "newer", calls);
        ASSERT_TRUE(staged);
        old = place_staged(**staged, calls, false);
        ASSERT_TRUE(old);
        EXPECT_TRUE(old->empty());
        staged->reset();
        EXPECT_EQ(test::read_file(file), "newer");
        EXPECT_EQ(names(tmp.path()).size(), 2u);  // the first old file, which nobody removed
    });
}

TEST(FilePlace, ADirectoryThatTookTheNameMeanwhileIsLeftWhereItIs) {
    with_each_way([](FileCalls& calls, test::TempDir& tmp) {
        const fs::path file = tmp.write("d.docx", "old");
        auto staged = stage_file(file, "new", calls);
        ASSERT_TRUE(staged);
        fs::remove(file);
        tmp.write("d.docx/inside", "kept");
        auto placed = place_staged(**staged, calls, true);
        ASSERT_FALSE(placed);
        EXPECT_EQ(placed.reason(), Reason::cannot_write);
        staged->reset();
        EXPECT_TRUE(fs::is_directory(file));
        EXPECT_EQ(test::read_file(file / "inside"), "kept");
        EXPECT_EQ(names(tmp.path()), std::vector<std::string>{"d.docx"});
    });
}

}  // namespace
}  // namespace kestrane::docx
