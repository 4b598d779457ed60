#pragma once
// Qt's own Chinese texts: the standard buttons of the notices ("确定") and the directory
// chooser's labels and buttons, loaded whatever the locale, since the window is Chinese.
class QCoreApplication;

namespace kestrane {

// Loads and installs qtbase_zh_CN from Qt's translations folder; false when it is missing.
bool install_chinese_translations(QCoreApplication& application);

}  // namespace kestrane
