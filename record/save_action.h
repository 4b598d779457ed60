#pragma once
#include "common/window_state.h"

namespace kestrane {

// "保存到TXT": appends the pane's text to record.txt unless it was the last text saved.
void save(WindowState& window);

}  // namespace kestrane
