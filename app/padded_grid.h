#pragma once
// A grid layout with per-widget paddings: each widget keeps its own size (plus its inner
// padding) and sits centred in its cell; the outer padding keeps space around it inside
// the cell. A column is as wide as its widest padded widget, a row as high as its
// highest. Nothing stretches.
#include <vector>

#include <QLayout>

namespace kestrane {

struct Padding {
    int outer_x = 0;  // on the left and on the right, outside the widget
    int outer_y = 0;  // above and below, outside the widget
    int inner_x = 0;  // added to the widget's width on both sides
    int inner_y = 0;  // added to the widget's height above and below
};

class PaddedGrid : public QLayout {
public:
    explicit PaddedGrid(QWidget* parent);
    ~PaddedGrid() override;

    void add(QWidget* widget, int row, int column, Padding padding = {});

    void addItem(QLayoutItem* item) override;  // the next free row, column 0
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override { return static_cast<int>(cells_.size()); }
    QSize sizeHint() const override;
    QSize minimumSize() const override { return sizeHint(); }
    void setGeometry(const QRect& rect) override;

private:
    struct Cell {
        QLayoutItem* item;
        int row;
        int column;
        Padding padding;
    };
    QSize own_size(const Cell& cell) const;  // the widget's size with its inner padding
    std::vector<int> column_widths() const;
    std::vector<int> row_heights() const;

    std::vector<Cell> cells_;
};

}  // namespace kestrane
