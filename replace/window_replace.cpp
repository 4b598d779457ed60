#include "replace/replace_action.h"

namespace kestrane {

void replace(WindowState& window) { window.notice("内容替换尚未完成"); }

}  // namespace kestrane
