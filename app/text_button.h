#pragma once
// A push button as wide as its caption and the style's margins. Some styles widen every
// captioned button to a minimum (80 pixels in Fusion), which would push the "目录选择"
// button of the directory group under the filter group beside it.
#include <QPushButton>

namespace kestrane {

class TextButton : public QPushButton {
public:
    TextButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
};

}  // namespace kestrane
