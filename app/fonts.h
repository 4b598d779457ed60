#pragma once
// The window's fonts: the CJK family of the title and captions, the lower buttons'
// font value "12", and the results pane's fixed-width face.
#include <QFont>

namespace kestrane {

// The interface family the window asks for by name.
inline constexpr const char* kInterfaceFamily = "微软雅黑";

// Maps kInterfaceFamily to the installed CJK face, so its texts get a real face.
// Call once after the application object exists and before any control is built.
void install_font_substitutions();

// kInterfaceFamily at the given point size.
QFont interface_font(int point_size);

// The font value "12" of the two lower buttons: a family of that name, no size of its
// own. No such family exists, so the system's substitute is drawn at the default size.
QFont number_family_font();

// The system's standard fixed-width font at the given point size.
QFont fixed_font(qreal point_size);

}  // namespace kestrane
