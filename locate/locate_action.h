#pragma once
#include "common/window_state.h"

namespace kestrane {

// "搜索定位": reports which paragraphs of each document hold a locate keyword, reading
// as many documents at once as the machine has cores.
void position(WindowState& window);
// The same with `workers` documents read at once (at least one); the pane is the same
// whatever their number.
void position_with_workers(WindowState& window, int workers);

}  // namespace kestrane
