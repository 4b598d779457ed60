#pragma once
// The window's fonts: the CJK family of the title and captions, the lower buttons'
// font value "12", and the results pane's fixed-width face.
#include <QFont>

namespace kestrane {

// The interface family the window asks for by name.
inline constexpr const char* kInterfaceFamily = "微软雅黑";

// Has the font matcher choose faces for Chinese text whatever the locale, so that the
// system's interface font, and with it the layout, is the same under every locale, and
// Chinese text is drawn with Chinese glyph forms. Call before the application object is
// made (the matcher reads it once).
void match_faces_for_chinese();

// Maps kInterfaceFamily to the installed CJK face, so its texts get a real face.
// Call once after the application object exists and before any control is built.
void install_font_substitutions();

// kInterfaceFamily at the given point size.
QFont interface_font(int point_size);

// The font value "12" of the two lower buttons: a family of that name, no size of its
// own. No such family exists, so the system's substitute is drawn at the default size.
QFont number_family_font();

// The results pane's face: the first installed of the fixed-width faces it knows by
// name (all of whose glyphs advance alike), else the system's fixed-width font.
QString pane_family();

// pane_family() at the given point size.
QFont fixed_font(qreal point_size);

// The point size of the system's standard fixed-width font, the largest the pane takes.
qreal standard_fixed_point_size();

}  // namespace kestrane
