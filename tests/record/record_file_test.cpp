/*
 * Tests append_block, which appends a block of bytes to a file whole or not at all and returns a
 * std::error_code that is empty on success. An empty block still succeeds. A write that stops part
 * way leaves the earlier contents untouched, whether or not it gives a reason. An open failure
 * returns the system's errno as a generic error code. The optional third argument takes the place
 * of the real write, so a full disk can be staged in a test.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "record/record_file.h"
#include "support/temp_dir.h"

namespace kestrane {
namespace {

namespace fs = std::filesystem;
using test::read_file;
using test::TempDir;

// Writes the first half of the bytes for real, then fails as a full disk would.
std::size_t write_half_then_fail(std::FILE* file, std::string_view bytes, std::error_code& reason) {
    // Writes size/2 bytes (50000 of the 100000 below) and flushes them, so the half really reaches
    // the file before failure is reported; without the flush the test could pass with nothing
    // written.
    std::size_t half = std::fwrite(bytes.data(), 1, bytes.size() / 2, file);
    std::fflush(file);
    reason = std::error_code(ENOSPC, std::generic_category());
    return half;
}

TEST(AppendBlock, CreatesTheFileOrAppendsToWhatIsThere) {
    TempDir tmp;
    fs::path file = tmp.path() / "record.txt";
    // An empty error_code converts to false, so EXPECT_FALSE means success; the first call creates
    // the file.
    EXPECT_FALSE(append_block(file, "one\n"));
    // An empty block succeeds and adds nothing.
    EXPECT_FALSE(append_block(file, ""));
    EXPECT_FALSE(append_block(file, "two\n"));
    EXPECT_EQ(read_file(file), "one\ntwo\n");
}

TEST(AppendBlock, AWriteFailingHalfWayLeavesTheFileAsItWas) {
    TempDir tmp;
    fs::path file = tmp.write("record.txt", "kept\n");
    std::string block(100000, 'x');
    std::error_code reason = append_block(file, block, write_half_then_fail);
    EXPECT_EQ(reason, std::error_code(ENOSPC, std::generic_category()));
    EXPECT_EQ(read_file(file), "kept\n");
}

TEST(AppendBlock, AShortWriteWithoutAReasonStillFails) {
    TempDir tmp;
    fs::path file = tmp.write("record.txt", "kept\n");
    auto short_write = [](std::FILE* f, std::string_view bytes, std::error_code&) {
        return std::fwrite(bytes.data(), 1, bytes.size() - 1, f);
    };
    // The callback comes one byte short but leaves reason empty, so append_block must judge
    // failure from the byte count alone and still return a non-empty code.
    EXPECT_TRUE(append_block(file, "lost\n", short_write));
    EXPECT_EQ(read_file(file), "kept\n");
}

TEST(AppendBlock, AFileThatCannotBeOpenedGivesTheSystemsReason) {
    TempDir tmp;
    // A directory under the record's name makes the open fail with EISDIR, and the directory must
    // be left in place.
    fs::create_directory(tmp.path() / "record.txt");
    EXPECT_EQ(append_block(tmp.path() / "record.txt", "text\n"), std::error_code(EISDIR, std::generic_category()));
    EXPECT_TRUE(fs::is_directory(tmp.path() / "record.txt"));

    fs::path missing_dir = tmp.path() / "no" / "record.txt";
    // The parent directory is missing: append_block creates no directories and reports ENOENT.
    EXPECT_EQ(append_block(missing_dir, "text\n"), std::error_code(ENOENT, std::generic_category()));
}

}  // namespace
}  // namespace kestrane
