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
    qreal sum = 0;
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        sum += metrics.horizontalAdvance(QChar::fromLatin1(letter));
        sum += metrics.horizontalAdvance(QChar::fromLatin1(static_cast<char>(letter - 'a' + 'A')));
    }
    return qRound(sum / 52);
}

int field_width(const QLineEdit& field, int characters) {
    QFontMetrics metrics(field.font());
    QMargins text = field.textMargins();
    QMargins contents = field.contentsMargins();
    int inner = characters * average_char_width(field.font()) + 2 * kLineEditTextMargin + text.left() +
                text.right() + contents.left() + contents.right();
    QStyleOptionFrame option;
    option.initFrom(&field);
    option.lineWidth = field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field);
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    return field.style()
        ->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(inner, metrics.height()), &field)
        .width();
}

int list_width(const QComboBox& list, int characters) {
    QFontMetrics metrics(list.font());
    QStyleOptionComboBox option;
    option.initFrom(&list);
    option.editable = list.isEditable();
    option.frame = list.hasFrame();
    QSize inner(characters * average_char_width(list.font()), metrics.height());
    return list.style()->sizeFromContents(QStyle::CT_ComboBox, &option, inner, &list).width();
}

}  // namespace kestrane
