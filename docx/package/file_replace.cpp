#include "docx/package/file_replace.h"

namespace kestrane::docx {

Expected<void> replace_file(const std::filesystem::path& target, std::string_view bytes, const ReplaceOptions& options) {
    auto staged = stage_file(target, bytes, *options.calls);
    if (!staged) return staged.reason();
    FileCalls& calls = *options.calls;
    if (options.sync && !flush_staged(**staged, calls)) return Reason::cannot_write;
    auto old = place_staged(**staged, calls, options.reaper != nullptr);
    if (!old) return old.reason();
    // The new content is in place whatever flushing the directory reports.
    if (options.sync) flush_staged_directory(**staged, calls);
    if (!old->empty()) options.reaper->remove_later(std::move(*old), replaced_size(**staged));
    return {};
}

}  // namespace kestrane::docx
