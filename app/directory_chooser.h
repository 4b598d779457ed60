#pragma once
// The directory chooser behind "目录选择", as a seam that tests can replace.
#include <functional>

#include <QString>

class QWidget;

namespace kestrane {

// Returns the chosen directory exactly as the chooser gives it; empty when cancelled.
using DirectoryChooser = std::function<QString()>;

// The platform's modal directory dialog, with no initial directory and no title of its own.
QString choose_directory(QWidget* parent);

}  // namespace kestrane
