#pragma once
// A captioned group: a sunken one-pixel border with its caption at the top left, and a
// padded grid of child controls inside.
#include <QWidget>

class QLabel;

namespace kestrane {

class PaddedGrid;

class CaptionedGroup : public QWidget {
public:
    // inner_padding: space between the border and the grid, horizontally and vertically.
    CaptionedGroup(const QString& caption, QSize inner_padding, QWidget* parent);

    PaddedGrid& grid() const { return *grid_; }
    QLabel& caption() const { return *caption_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* caption_;
    PaddedGrid* grid_;
};

}  // namespace kestrane
