// A package whose unchanged entry cannot be copied (its recorded place is past the end)
// is reported as damaged, not as a disk that cannot be written, and stays as it was.
#include <gtest/gtest.h>

#include <cstring>

#include "automation/engine/engine_application.h"
#include "replace/replace_action.h"
#include "support/docx_fixture.h"
#include "support/replace_window.h"
#include "support/temp_dir.h"

namespace kestrane {
namespace {

// Points the central directory record of `name` at an offset far past the file's end.
std::string with_entry_offset_broken(std::string zip, const std::string& name) {
    for (std::size_t at = zip.find("PK\x01\x02"); at != std::string::npos; at = zip.find("PK\x01\x02", at + 4)) {
        std::uint16_t name_length;
        std::memcpy(&name_length, zip.data() + at + 28, 2);
        if (zip.compare(at + 46, name_length, name) == 0) {
            const unsigned char far[4] = {0x00, 0x00, 0x00, 0xAC};
            std::memcpy(zip.data() + at + 42, far, 4);
            return zip;
        }
    }
    ADD_FAILURE() << "no central record for " << name;
    return zip;
}

TEST(DamagedStore, AnEntryThatCannotBeCopiedIsReportedAsDamagedAndTheFileKept) {
    test::TempDir tmp;
    const auto path = tmp.path() / "a.docx";
    test::write_docx(path, {test::para("old text"), {}, {}, {{"media/logo.bin", std::string(4000, 'x')}}});
    const std::string broken = with_entry_offset_broken(test::read_file(path), "word/media/logo.bin");
    tmp.write("a.docx", broken);

    PlainWindow w = test::replace_window(tmp.path().string(), "old", "new", "替换正文");
    engine::EngineFactory word_processor;
    replace(w, word_processor);

    EXPECT_EQ(w.pane, "下列是已替换完成文档情况：\n\n" + tmp.path().string() + "/a.docx（未替换：文档内容已损坏）\n");
    EXPECT_EQ(test::read_file(path), broken);
}

}  // namespace
}  // namespace kestrane
