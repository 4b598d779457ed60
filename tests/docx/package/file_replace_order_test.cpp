// The order of one file's replacement, and of a group's, on the calls made: the flush of
// the new content returns before the rename, and the directory is flushed after it; a
// failed flush or rename leaves the file as it was and nothing beside it.
#include <gtest/gtest.h>

#include "docx/package/file_replace.h"
#include "docx/package/group_commit.h"
#include "support/recording_file_calls.h"
#include "support/temp_dir.h"

namespace kestrane::docx {
namespace {

namespace fs = std::filesystem;
using test::FileEvent;

std::size_t entries(const fs::path& dir) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

TEST(FileReplaceOrder, FlushRenameThenTheDirectory) {
    test::TempDir tmp;
    const fs::path file = tmp.write("d.docx", "old");
    test::RecordingFileCalls calls;
    ReplaceOptions options;
    options.calls = &calls;
    ASSERT_TRUE(replace_file(file, "new", options));
    const auto events = calls.events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, FileEvent::flushed);
    EXPECT_EQ(events[1].kind, FileEvent::renamed);
    EXPECT_EQ(events[1].file, events[0].file);
    EXPECT_EQ(events[1].file, test::inode_of(file.string()));
    EXPECT_EQ(events[2].kind, FileEvent::directory_flushed);
    EXPECT_EQ(events[2].directory, test::inode_of(tmp.path().string()));
    EXPECT_EQ(test::read_file(file), "new");

    options.sync = false;  // nothing flushed
    test::RecordingFileCalls unsynced;
    options.calls = &unsynced;
    ASSERT_TRUE(replace_file(file, "newer", options));
    ASSERT_EQ(unsynced.events().size(), 1u);
    EXPECT_EQ(unsynced.events()[0].kind, FileEvent::renamed);
}

TEST(FileReplaceOrder, AFailedFlushOrRenameLeavesTheFileAsItWas) {
    for (const char* failing : {"flush", "rename"}) {
        test::TempDir tmp;
        const fs::path file = tmp.write("d.docx", "old");
        test::RecordingFileCalls calls;
        calls.before_call = [&](const std::string& call, int) { return call != failing; };
        ReplaceOptions options;
        options.calls = &calls;
        auto replaced = replace_file(file, "new", options);
        ASSERT_FALSE(replaced) << failing;
        EXPECT_EQ(replaced.reason(), Reason::cannot_write);
        EXPECT_EQ(test::read_file(file), "old");
        EXPECT_EQ(entries(tmp.path()), 1u) << failing;
    }
}

// Files of one group in two directories: each renamed only after its own flush returned,
// and each directory flushed after its renames.
TEST(FileReplaceOrder, AGroupIsFlushedThenRenamedThenEachDirectoryOnce) {
    test::TempDir tmp;
    test::RecordingFileCalls calls;
    std::vector<std::shared_ptr<const PendingReplacement>> pending;
    std::vector<fs::path> files;
    {
        GroupCommit commit(calls);
        for (int i = 0; i < 40; ++i) {
            files.push_back(tmp.write((i % 2 ? "a/" : "b/") + std::to_string(i) + ".docx", "old"));
            auto queued = commit.replace(files.back(), "new " + std::to_string(i));
            ASSERT_TRUE(queued);
            pending.push_back(*queued);
        }
        for (const auto& one : pending) EXPECT_TRUE(one->wait());
    }
    const auto events = calls.events();
    int renames = 0, directory_flushes = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i].kind == FileEvent::directory_flushed) ++directory_flushes;
        if (events[i].kind != FileEvent::renamed) continue;
        ++renames;
        bool flushed = false, directory_after = false;
        for (std::size_t j = 0; j < i; ++j) flushed |= events[j].kind == FileEvent::flushed && events[j].file == events[i].file;
        for (std::size_t j = i + 1; j < events.size(); ++j)
            directory_after |= events[j].kind == FileEvent::directory_flushed && events[j].directory == events[i].directory;
        EXPECT_TRUE(flushed && directory_after) << events[i].text;
    }
    EXPECT_EQ(renames, 40);
    EXPECT_LE(directory_flushes, renames);
    for (std::size_t i = 0; i < files.size(); ++i) EXPECT_EQ(test::read_file(files[i]), "new " + std::to_string(i));
    EXPECT_EQ(entries(tmp.path() / "a"), 20u);
}

}  // namespace
}  // namespace kestrane::docx
