#include "app/text_button.h"

#include <algorithm>

#include <QStyle>
#include <QStyleOptionButton>

namespace kestrane {

QSize TextButton::sizeHint() const {
    // The style's own hint for the height, and never wider than it.
    const QSize hint = QPushButton::sizeHint();
    QStyleOptionButton option;
    initStyleOption(&option);
    // What a style adds around a button's caption before any minimum: its margin and
    // frame, and the default-button indicator where the button can become the default.
    int width = fontMetrics().size(Qt::TextShowMnemonic, text()).width() +
                style()->pixelMetric(QStyle::PM_ButtonMargin, &option, this) +
                2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    if (option.features & QStyleOptionButton::AutoDefaultButton)
        width += 2 * style()->pixelMetric(QStyle::PM_ButtonDefaultIndicator, &option, this);
    return {std::min(hint.width(), width), hint.height()};
}

}  // namespace kestrane
