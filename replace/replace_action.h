#pragma once
#include "common/window_state.h"

namespace kestrane {

// "内容替换": batch replacement through the word processor.
void replace(WindowState& window);

}  // namespace kestrane
