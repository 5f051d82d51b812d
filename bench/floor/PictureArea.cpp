#include "PictureArea.h"

#include <QPainter>

#include <utility>

namespace qtfloor {

PictureArea::PictureArea(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
}

void PictureArea::setImage(QImage image)
{
    m_image = std::move(image);
    update();
}

void PictureArea::paintEvent(QPaintEvent* /*event*/)
{
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_image);
}

} // namespace qtfloor
