#include "locate/locate_action.h"

namespace kestrane {

void position(WindowState& window) { window.notice("搜索定位尚未完成"); }

}  // namespace kestrane
