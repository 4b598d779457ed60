// The order of one file's replacement, and of a group's, on the calls made: a flush
// covering the new content returns before the rename, and one covering the rename before
// the replacement counts as done; a failed flush or rename leaves the file as it was and
// nothing beside it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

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
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, FileEvent::linked);  // the new file named once written
    EXPECT_EQ(events[1].kind, FileEvent::flushed);
    EXPECT_EQ(events[2].kind, FileEvent::renamed);
    EXPECT_EQ(events[2].file, events[1].file);
    EXPECT_EQ(events[2].file, test::inode_of(file.string()));
    EXPECT_EQ(events[3].kind, FileEvent::directory_flushed);
    EXPECT_EQ(events[3].directory, test::inode_of(tmp.path().string()));
    EXPECT_EQ(test::read_file(file), "new");

    options.sync = false;  // nothing flushed
    test::RecordingFileCalls unsynced;
    options.calls = &unsynced;
    ASSERT_TRUE(replace_file(file, "newer", options));
    ASSERT_EQ(unsynced.events().size(), 2u);
    EXPECT_EQ(unsynced.events()[1].kind, FileEvent::renamed);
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

using WholeFlush = test::RecordingFileCalls::WholeFlush;

// Files of groups in two directories, the file system flushed whole or each file and
// directory on its own: each file renamed only after a flush covering its content
// returned, and done only once a flush covering its rename returned.
TEST(FileReplaceOrder, AGroupIsRenamedAfterItsFlushAndDoneOnceTheRenameIsDurable) {
    for (WholeFlush whole : {WholeFlush::always, WholeFlush::refused}) {
        SCOPED_TRACE(whole == WholeFlush::always ? "whole" : "each on its own");
        test::TempDir tmp;
        test::RecordingFileCalls calls;
        calls.whole_flush = whole;
        std::vector<fs::path> files;
        {
            GroupCommit commit(calls);
            std::vector<std::shared_ptr<const PendingReplacement>> pending;
            for (int i = 0; i < 60; ++i) {
                files.push_back(tmp.write((i % 2 ? "a/" : "b/") + std::to_string(i) + ".docx", "old"));
                auto queued = commit.replace(files.back(), "new " + std::to_string(i));
                ASSERT_TRUE(queued);
                pending.push_back(*queued);
            }
            for (std::size_t i = 0; i < files.size(); ++i) {
                EXPECT_TRUE(pending[i]->wait());
                calls.note_line(files[i].string());
            }
        }
        const auto events = calls.events();
        int renames = 0, flushes = 0;
        for (std::size_t i = 0; i < events.size(); ++i) {
            const FileEvent& event = events[i];
            flushes += event.kind == FileEvent::flushed || event.kind == FileEvent::directory_flushed ||
                       event.kind == FileEvent::file_system_flushed;
            if (event.kind == FileEvent::renamed) {
                ++renames;
                EXPECT_TRUE(test::content_durable_before(events, event.file, i)) << event.text;
            }
            if (event.kind != FileEvent::line) continue;
            const test::Inode now = test::inode_of(event.text);
            std::size_t renamed = i;
            for (std::size_t j = 0; j < i; ++j)
                if (events[j].kind == FileEvent::renamed && events[j].file == now) renamed = j;
            ASSERT_LT(renamed, i) << event.text;
            EXPECT_TRUE(test::rename_durable_before(events, renamed, i)) << event.text;
        }
        EXPECT_EQ(renames, 60);
        if (whole == WholeFlush::always) {
            EXPECT_LT(flushes, renames);  // one a round
        }
        for (std::size_t i = 0; i < files.size(); ++i) EXPECT_EQ(test::read_file(files[i]), "new " + std::to_string(i));
        EXPECT_EQ(entries(tmp.path() / "a"), 30u);
    }
}

// Without flushes (measuring what they cost) a group is only renamed.
TEST(FileReplaceOrder, WithoutFlushesAGroupIsOnlyRenamed) {
    test::TempDir tmp;
    test::RecordingFileCalls calls;
    std::vector<fs::path> files;
    {
        GroupCommit commit(calls, nullptr, false);
        std::vector<std::shared_ptr<const PendingReplacement>> pending;
        for (int i = 0; i < 10; ++i) {
            files.push_back(tmp.write(std::to_string(i) + ".docx", "old"));
            pending.push_back(*commit.replace(files.back(), "new"));
        }
        for (const auto& one : pending) EXPECT_TRUE(one->wait());
    }
    int renames = 0;
    for (const FileEvent& event : calls.events()) {
        EXPECT_TRUE(event.kind == FileEvent::linked || event.kind == FileEvent::renamed) << event.kind;
        renames += event.kind == FileEvent::renamed;
    }
    EXPECT_EQ(renames, 10);
    for (const auto& file : files) EXPECT_EQ(test::read_file(file), "new");
    EXPECT_EQ(entries(tmp.path()), 10u);
}

// The first flush of the file system fails: the files it was to cover stay as they were,
// with nothing beside them, and files queued later are replaced.
TEST(FileReplaceOrder, AFailedFlushOfTheFileSystemLeavesItsFilesAsTheyWere) {
    test::TempDir tmp;
    test::RecordingFileCalls calls;
    calls.before_call = [failed = false](const std::string& call, int) mutable {
        if (call != "flush_file_system" || failed) return true;
        return !(failed = true);
    };
    std::vector<fs::path> files;
    std::vector<Expected<void>> outcomes;
    {
        GroupCommit commit(calls);
        for (int batch = 0; batch < 2; ++batch) {
            std::vector<std::shared_ptr<const PendingReplacement>> pending;
            for (int i = 0; i < 15; ++i) {
                files.push_back(tmp.write(std::to_string(batch) + "-" + std::to_string(i) + ".docx", "old"));
                pending.push_back(*commit.replace(files.back(), "new"));
            }
            for (const auto& one : pending) outcomes.push_back(one->wait());
        }
    }
    int failed = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (outcomes[i]) {
            EXPECT_EQ(test::read_file(files[i]), "new");
            continue;
        }
        ++failed;
        EXPECT_LT(i, 15u) << "a file queued after the failure";
        EXPECT_EQ(outcomes[i].reason(), Reason::cannot_write);
        EXPECT_EQ(test::read_file(files[i]), "old");
    }
    EXPECT_GE(failed, 1);
    EXPECT_EQ(entries(tmp.path()), 30u);
}

// Only file systems known to flush all they hold are flushed whole.
TEST(FileReplaceOrder, NoWholeFlushWhereTheFileSystemIsNotKnownToFlushAll) {
    const int proc = ::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(proc, 0);
    errno = 0;
    EXPECT_EQ(system_file_calls().flush_file_system(proc), -1);
    EXPECT_EQ(errno, ENOTSUP);
    ::close(proc);
}

// The new file, written unnamed, is named by its descriptor where the system allows that,
// else through /proc (a system that allows it only to the privileged refuses with ENOENT).
class DescriptorLinks : public FileCalls {
public:
    bool refuse = false;
    std::vector<int> flags;  // of every link asked for
    int link(Handle from_directory, Name from, Handle to_directory, Name to, int how) override {
        flags.push_back(how);
        if (refuse && (how & AT_EMPTY_PATH)) {
            errno = ENOENT;
            return -1;
        }
        return FileCalls::link(from_directory, from, to_directory, to, how);
    }
};

TEST(FileReplaceOrder, TheNewFileIsNamedByItsDescriptorElseThroughProc) {
    struct Case {
        bool refuse;
        std::vector<int> links;
    };
    for (const Case& c : {Case{false, {AT_EMPTY_PATH}}, Case{true, {AT_EMPTY_PATH, AT_SYMLINK_FOLLOW}}}) {
        SCOPED_TRACE(c.refuse ? "refused" : "allowed");
        test::TempDir tmp;
        const fs::path file = tmp.write("d.docx", "old");
        DescriptorLinks calls;
        calls.refuse = c.refuse;
        auto staged = stage_file(file, "new", calls);
        ASSERT_TRUE(staged);
        EXPECT_EQ(calls.flags, c.links);
        ASSERT_TRUE(place_staged(**staged, calls, false));
        staged->reset();
        EXPECT_EQ(test::read_file(file), "new");
        EXPECT_EQ(entries(tmp.path()), 1u);
    }
}

}  // namespace
}  // namespace kestrane::docx
