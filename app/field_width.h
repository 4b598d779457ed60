#pragma once
// Widths of single-line fields and of the mode list, given in characters of their font.
class QComboBox;
class QFont;
class QLineEdit;

namespace kestrane {

// The font's average character width in whole pixels: the mean advance of the 52 Latin
// letters. A CJK face's own average width is about one em, which would make a field of
// Latin characters nearly twice as wide as under a Latin face.
int average_char_width(const QFont& font);

// That many average character widths of the field's font, plus its margins and frame.
int field_width(const QLineEdit& field, int characters);

// That many average character widths of the list's font, plus its frame and arrow.
int list_width(const QComboBox& list, int characters);

}  // namespace kestrane
