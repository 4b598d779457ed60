#pragma once
#include "common/window_state.h"

namespace kestrane {

// "搜索定位": reports which paragraphs of each document hold a locate keyword.
void position(WindowState& window);

}  // namespace kestrane
