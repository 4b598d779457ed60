#include "record/save_action.h"

namespace kestrane {

void save(WindowState& window) { window.notice("保存尚未完成"); }

}  // namespace kestrane
