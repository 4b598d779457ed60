#pragma once
// The actions the window's buttons start, as this build has them; an empty function for
// an action whose library is not built for Windows here.
#include "app/run_action.h"

namespace kestrane::automation { class ApplicationFactory; }

namespace kestrane::win32 {

Action scan_action();                                               // "文件扫描"
Action replace_action(automation::ApplicationFactory& word_processor);  // "内容替换"
Action locate_action();                                             // "搜索定位"
Action save_action();                                               // "保存到TXT"

}  // namespace kestrane::win32
