#pragma once
// Widths of single-line fields and of the mode list, given in characters of their font.
class QComboBox;
class QLineEdit;

namespace kestrane {

// That many average character widths of the field's font, plus its margins and frame.
int field_width(const QLineEdit& field, int characters);

// That many average character widths of the list's font, plus its frame and arrow.
int list_width(const QComboBox& list, int characters);

}  // namespace kestrane
