#include "record/save_action.h"

#include "record/signature.h"

namespace kestrane {

void save(WindowState& window) { save(window, RecordIo{}); }

void save(WindowState& window, const RecordIo& io) {
    std::string contents = window.pane_text();
    std::string digest = getsig(contents);
    if (digest == sig) {
        window.notice("内容已经保存，无需重复保存^_^");
        return;
    }
    // The whole block is encoded first, so that an unrepresentable character opens nothing.
    std::optional<std::string> block = io.encode(contents);
    if (!block) {
        window.notice("内容保存失败：内容中有系统编码无法表示的字符");
        return;
    }
    if (std::error_code reason = append_block("record.txt", *block, io.write)) {
        window.notice("内容保存失败：无法写入record.txt（" + system_text_to_utf8(reason.message()) + "）");
        return;
    }
    sig = digest;
    window.notice("内容已经写入本程序所在目录下，文件名为【record.txt】^_^");
}

}  // namespace kestrane
