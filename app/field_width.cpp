#include "app/field_width.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOption>

namespace kestrane {
namespace {

// The line edit keeps this many pixels between its frame and its text on each side.
constexpr int kLineEditTextMargin = 2;

}  // namespace

int average_char_width(const QFont& font) {
    QFontMetricsF metrics(font);
    return layout::average_char_width(
        [&](char letter) { return metrics.horizontalAdvance(QChar::fromLatin1(letter)); });
}

layout::FieldMetrics field_metrics(const QLineEdit& field) {
    QFontMetrics metrics(field.font());
    QMargins text = field.textMargins();
    QMargins contents = field.contentsMargins();
    int inner = 2 * kLineEditTextMargin + text.left() + text.right() + contents.left() + contents.right();
    QStyleOptionFrame option;
    option.initFrom(&field);
    option.lineWidth = field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field);
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    int chrome = field.style()
                     ->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(inner, metrics.height()), &field)
                     .width();
    return {average_char_width(field.font()), chrome, field.sizeHint().height()};
}

layout::FieldMetrics list_metrics(const QComboBox& list) {
    QFontMetrics metrics(list.font());
    QStyleOptionComboBox option;
    option.initFrom(&list);
    option.editable = list.isEditable();
    option.frame = list.hasFrame();
    int chrome = list.style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(0, metrics.height()), &list).width();
    return {average_char_width(list.font()), chrome, list.sizeHint().height()};
}

}  // namespace kestrane
