#include "app/captioned_group.h"

#include <algorithm>

#include <QLabel>
#include <QPainter>
#include <qdrawutil.h>

#include "app/fonts.h"
#include "app/padded_grid.h"

namespace kestrane {
namespace {

constexpr int kBorder = 1;         // the sunken border's width
constexpr int kCaptionIndent = 6;  // from the group's left edge to its caption

}  // namespace

CaptionedGroup::CaptionedGroup(const QString& caption, QSize inner_padding, QWidget* parent)
    : QWidget(parent), caption_(new QLabel(caption, this)), grid_(new PaddedGrid(this)) {
    caption_->setFont(interface_font(14));
    caption_->setContentsMargins(2, 0, 2, 0);
    caption_->setAutoFillBackground(true);  // the border line passes behind the caption
    caption_->resize(caption_->sizeHint());
    caption_->move(kCaptionIndent, 0);
    // The caption takes the place of the top border; the grid starts below it.
    grid_->setContentsMargins(kBorder + inner_padding.width(),
                              caption_->height() + inner_padding.height(),
                              kBorder + inner_padding.width(),
                              kBorder + inner_padding.height());
}

QSize CaptionedGroup::sizeHint() const {
    QSize size = grid_->sizeHint();
    int caption_width = kCaptionIndent + caption_->width() + kCaptionIndent;
    return {std::max(size.width(), caption_width), size.height()};
}

void CaptionedGroup::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRect border = rect().adjusted(0, caption_->height() / 2, 0, 0);
    qDrawShadePanel(&painter, border, palette(), /*sunken=*/true, kBorder);
}

}  // namespace kestrane
