#pragma once
// A captioned group: a sunken one-pixel border with its caption at the top left; its
// child controls are placed by the window's layout.
#include <QWidget>

class QLabel;

namespace kestrane {

class CaptionedGroup : public QWidget {
public:
    CaptionedGroup(const QString& caption, QWidget* parent);

    QLabel& caption() const { return *caption_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* caption_;
};

}  // namespace kestrane
