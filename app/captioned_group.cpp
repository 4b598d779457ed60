#include "app/captioned_group.h"

#include <QLabel>
#include <QPainter>
#include <qdrawutil.h>

#include "app/fonts.h"

namespace kestrane {
namespace {

constexpr int kBorder = 1;  // the sunken border's width

}  // namespace

CaptionedGroup::CaptionedGroup(const QString& caption, QWidget* parent)
    : QWidget(parent), caption_(new QLabel(caption, this)) {
    caption_->setFont(interface_font(14));
    caption_->setContentsMargins(2, 0, 2, 0);
    caption_->setAutoFillBackground(true);  // the border line passes behind the caption
}

void CaptionedGroup::paintEvent(QPaintEvent*) {
    // The caption takes the place of the top border, which runs through its middle.
    QPainter painter(this);
    QRect border = rect().adjusted(0, caption_->height() / 2, 0, 0);
    qDrawShadePanel(&painter, border, palette(), /*sunken=*/true, kBorder);
}

}  // namespace kestrane
