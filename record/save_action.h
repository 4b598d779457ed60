#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/window_state.h"
#include "record/record_file.h"
#include "record/system_encoding.h"

namespace kestrane {

// How a save turns the text into the record's bytes and writes them; the defaults are
// the system's encoding and the ordinary write.
struct RecordIo {
    std::function<std::optional<std::string>(std::string_view)> encode = encode_for_system;
    WriteBytes write = write_bytes;
};

// "保存到TXT": appends the pane's text to record.txt unless it was the last text saved.
void save(WindowState& window);
void save(WindowState& window, const RecordIo& io);

}  // namespace kestrane
