/*
 * Tests save, which appends the pane text plus one newline to record.txt in the working directory
 * and posts one notice per call. The shared sig identifies the last saved text. A save whose text
 * matches it is refused without touching the file, and sig only changes once the bytes are
 * written. RecordIo lets a test change how text is encoded into bytes and how they are written;
 * save(window) alone uses the defaults. InRecordDir gives each test a fresh directory with sig at
 * "0".
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "common/plain_window.h"
#include "record/save_action.h"
#include "record_fixture.h"

namespace kestrane {
namespace {

namespace fs = std::filesystem;

// The three fixed notices: written, refused as unchanged, and refused because the text could not
// be encoded.
const std::string saved = "内容已经写入本程序所在目录下，文件名为【record.txt】^_^";
const std::string already = "内容已经保存，无需重复保存^_^";
const std::string unencodable = "内容保存失败：内容中有系统编码无法表示的字符";

class Save : public test::InRecordDir {
protected:
    PlainWindow window;

    // Replaces the pane text rather than adding to it, then saves.
    void save_pane(const std::string& content) {
        window.clear_pane();
        window.append_pane(content);
        save(window);
    }
    std::string last_notice() const { return window.notices.empty() ? "" : window.notices.back(); }
};

TEST_F(Save, FirstSaveAppendsEvenAnEmptyPaneAndASecondIsRefused) {
    save(window);
    // An empty pane still yields one block, its text plus the newline: "\n".
    EXPECT_EQ(recorded(), "\n");
    EXPECT_EQ(last_notice(), saved);

    save(window);
    EXPECT_EQ(recorded(), "\n");
    EXPECT_EQ(last_notice(), already);
    EXPECT_EQ(window.notices.size(), 2u);
}

TEST_F(Save, BlocksFollowOneAnotherAsThePaneReadsAndTheRecordOnlyGrows) {
    dir.write("record.txt", "上次的记录\n");
    save_pane("共找到2个文件\n/a/x.docx\n");
    // The same text as the last save, so only the already notice is added.
    save_pane("共找到2个文件\n/a/x.docx\n");  // unchanged: refused
    save_pane("第二份\n");
    // It matches an earlier save but not the latest, so it is written again.
    save_pane("共找到2个文件\n/a/x.docx\n");  // only the last saved text counts
    // Text that already ends in \n gets a second newline, which leaves a blank line between
    // blocks.
    EXPECT_EQ(recorded(),
              "上次的记录\n"
              "共找到2个文件\n/a/x.docx\n\n"
              "第二份\n\n"
              "共找到2个文件\n/a/x.docx\n\n");
    EXPECT_EQ(window.notices, (std::vector<std::string>{saved, already, saved, saved}));
}

TEST_F(Save, ClearingThePaneAfterASaveMakesANewText) {
    save_pane("结果");
    window.clear_pane();
    // The empty pane differs from "结果", so a bare "\n" follows "结果\n".
    save(window);
    EXPECT_EQ(recorded(), "结果\n\n");

    // Already empty when saved: clearing again changes nothing.
    window.clear_pane();
    save(window);
    EXPECT_EQ(recorded(), "结果\n\n");
    EXPECT_EQ(last_notice(), already);
}

TEST_F(Save, ARefusedSaveDoesNotRecreateADeletedRecord) {
    save_pane("结果");
    fs::remove(record());
    // The refusal compares only against sig and never checks the file, so a deleted record stays
    // deleted.
    save(window);
    EXPECT_EQ(last_notice(), already);
    EXPECT_FALSE(fs::exists(record()));
}

TEST_F(Save, ARestartSavesTheSameTextAgain) {
    save_pane("结果");
    // With sig back at its start value, as after a restart, the same text is appended again.
    sig = "0";
    save(window);
    EXPECT_EQ(recorded(), "结果\n结果\n");
}

TEST_F(Save, TheRecordGetsTheEncodedBytesWhileTheSignatureKeepsTheText) {
    RecordIo io;
    // The bracketed output "<结果\n>" shows that the newline is added before encoding.
    io.encode = [](std::string_view text) { return std::optional<std::string>("<" + std::string(text) + ">"); };
    window.append_pane("结果");
    save(window, io);
    EXPECT_EQ(recorded(), "<结果\n>");
    // sig was taken from the pane text, so the default encoder's different bytes still count as
    // saved.
    save(window);  // the same pane text, whatever bytes it became
    EXPECT_EQ(last_notice(), already);
}

TEST_F(Save, AnUnencodableTextOpensNothingAndKeepsTheSignature) {
    RecordIo io;
    // An empty optional marks the text as unencodable.
    io.encode = [](std::string_view) { return std::optional<std::string>(); };
    window.append_pane("结果");
    save(window, io);
    EXPECT_EQ(last_notice(), unencodable);
    EXPECT_FALSE(fs::exists(record()));
    EXPECT_EQ(sig, "0");

    save(window);
    EXPECT_EQ(recorded(), "结果\n");
    EXPECT_EQ(last_notice(), saved);
}

TEST_F(Save, ARecordThatCannotBeOpenedIsReportedWithTheSystemsReason) {
    fs::create_directory(record());
    window.append_pane("结果");
    save(window);
    EXPECT_EQ(last_notice(), "内容保存失败：无法写入record.txt（" + std::generic_category().message(EISDIR) + "）");
    // A failed open leaves sig unchanged, so the next save tries again.
    EXPECT_EQ(sig, "0");

    fs::remove(record());
    save(window);  // the next save tries again
    EXPECT_EQ(recorded(), "结果\n");
    EXPECT_EQ(last_notice(), saved);
}

TEST_F(Save, AWriteFailingHalfWayLeavesNoPartOfTheBlock) {
    dir.write("record.txt", "上次的记录\n");
    RecordIo io;
    io.write = [](std::FILE* file, std::string_view bytes, std::error_code& reason) {
        std::size_t half = std::fwrite(bytes.data(), 1, bytes.size() / 2, file);
        std::fflush(file);
        reason = std::error_code(ENOSPC, std::generic_category());
        return half;
    };
    window.append_pane(std::string(5000, 'x'));
    save(window, io);
    // 2500 of the 5001-byte block were flushed to the file, yet only the earlier contents remain.
    EXPECT_EQ(recorded(), "上次的记录\n");
    EXPECT_EQ(last_notice(), "内容保存失败：无法写入record.txt（" + std::generic_category().message(ENOSPC) + "）");

    save(window);
    EXPECT_EQ(recorded(), "上次的记录\n" + std::string(5000, 'x') + "\n");
}

#ifndef _WIN32
TEST_F(Save, AFullDiskIsReportedAndTheSignatureKept) {
    // /dev/full opens normally but fails every write with ENOSPC, so this exercises the real write
    // path.
    fs::create_symlink("/dev/full", record());
    window.append_pane("结果");
    save(window);
    EXPECT_EQ(last_notice(), "内容保存失败：无法写入record.txt（" + std::generic_category().message(ENOSPC) + "）");
    EXPECT_EQ(sig, "0");
}
#endif

}  // namespace
}  // namespace kestrane
