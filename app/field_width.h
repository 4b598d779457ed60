#pragma once
// What the window's layout needs to know of the single-line fields and the mode list,
// whose widths are given in average characters of their font.
#include "app/layout/window_layout.h"

class QComboBox;
class QFont;
class QLineEdit;

namespace kestrane {

// The font's average character width in whole pixels (layout::average_char_width).
int average_char_width(const QFont& font);

// The field's average character, what its margins and frame add, and its height.
layout::FieldMetrics field_metrics(const QLineEdit& field);

// The list's average character, what its frame and arrow add, and its height.
layout::FieldMetrics list_metrics(const QComboBox& list);

}  // namespace kestrane
