#include "app/padded_grid.h"

#include <algorithm>
#include <numeric>

#include <QWidget>

namespace kestrane {

PaddedGrid::PaddedGrid(QWidget* parent) : QLayout(parent) {
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

PaddedGrid::~PaddedGrid() {
    for (auto& cell : cells_) delete cell.item;
}

void PaddedGrid::add(QWidget* widget, int row, int column, Padding padding) {
    addChildWidget(widget);
    cells_.push_back({new QWidgetItem(widget), row, column, padding});
    invalidate();
}

void PaddedGrid::addItem(QLayoutItem* item) {
    int row = 0;
    for (const auto& cell : cells_) row = std::max(row, cell.row + 1);
    cells_.push_back({item, row, 0, {}});
    invalidate();
}

QLayoutItem* PaddedGrid::itemAt(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return cells_[static_cast<std::size_t>(index)].item;
}

QLayoutItem* PaddedGrid::takeAt(int index) {
    if (index < 0 || index >= count()) return nullptr;
    QLayoutItem* item = cells_[static_cast<std::size_t>(index)].item;
    cells_.erase(cells_.begin() + index);
    invalidate();
    return item;
}

QSize PaddedGrid::own_size(const Cell& cell) const {
    // The widget's own wish, bounded by its fixed sizes, grown by the inner padding.
    QSize size = cell.item->widget()
                     ? cell.item->widget()->sizeHint().expandedTo(cell.item->widget()->minimumSize())
                                          .boundedTo(cell.item->widget()->maximumSize())
                     : cell.item->sizeHint();
    return size + QSize(2 * cell.padding.inner_x, 2 * cell.padding.inner_y);
}

std::vector<int> PaddedGrid::column_widths() const {
    std::vector<int> widths;
    for (const auto& cell : cells_) {
        if (cell.column >= static_cast<int>(widths.size())) widths.resize(cell.column + 1, 0);
        int& width = widths[static_cast<std::size_t>(cell.column)];
        width = std::max(width, own_size(cell).width() + 2 * cell.padding.outer_x);
    }
    return widths;
}

std::vector<int> PaddedGrid::row_heights() const {
    std::vector<int> heights;
    for (const auto& cell : cells_) {
        if (cell.row >= static_cast<int>(heights.size())) heights.resize(cell.row + 1, 0);
        int& height = heights[static_cast<std::size_t>(cell.row)];
        height = std::max(height, own_size(cell).height() + 2 * cell.padding.outer_y);
    }
    return heights;
}

QSize PaddedGrid::sizeHint() const {
    std::vector<int> widths = column_widths();
    std::vector<int> heights = row_heights();
    QMargins margins = contentsMargins();
    return {std::accumulate(widths.begin(), widths.end(), 0) + margins.left() + margins.right(),
            std::accumulate(heights.begin(), heights.end(), 0) + margins.top() + margins.bottom()};
}

void PaddedGrid::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    std::vector<int> widths = column_widths();
    std::vector<int> heights = row_heights();
    QRect area = rect.marginsRemoved(contentsMargins());
    for (const auto& cell : cells_) {
        int x = area.x() + std::accumulate(widths.begin(), widths.begin() + cell.column, 0);
        int y = area.y() + std::accumulate(heights.begin(), heights.begin() + cell.row, 0);
        QSize size = own_size(cell);
        // Centred in its cell, as a widget that is not stretched to any side.
        x += (widths[static_cast<std::size_t>(cell.column)] - size.width()) / 2;
        y += (heights[static_cast<std::size_t>(cell.row)] - size.height()) / 2;
        if (QWidget* widget = cell.item->widget()) {
            // Set directly: the widget's own size policy would undo the inner padding.
            widget->setGeometry(QRect(QPoint(x, y), size));
        } else {
            cell.item->setGeometry(QRect(QPoint(x, y), size));
        }
    }
}

}  // namespace kestrane
