#pragma once
#include "common/window_state.h"

namespace kestrane {

// "文件扫描": lists the documents that the other actions would work on.
void search(WindowState& window);

}  // namespace kestrane
