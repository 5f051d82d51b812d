#include "ProgramIcon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace orvella::artwork {

namespace {

QPainterPath circle(QPointF centre, qreal radius)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

// The mother's body and arm: one sweep, heavy at the bottom, that rises from below her head and curls
// round the baby. At 32 px and below a thin sweep melts into the ground, so small icons get a heavier one
// with blunt ends and a wider gap under the head.
QPainterPath motherSweep(bool small)
{
    QPainterPath sweep;
    if (small) {
        sweep.moveTo(34, 44);
        sweep.cubicTo(15, 63, 23, 95, 55, 95);
        sweep.cubicTo(79, 95, 93, 78, 93, 52);
        sweep.lineTo(87, 55);
        sweep.cubicTo(82, 68, 71, 76, 57, 76);
        sweep.cubicTo(45, 76, 38, 62, 43, 45);
    } else {
        sweep.moveTo(38, 44);
        sweep.cubicTo(18, 62, 24, 94, 55, 93);
        sweep.cubicTo(77, 92, 90, 77, 90, 54);
        sweep.cubicTo(83, 71, 71, 80, 56, 80);
        sweep.cubicTo(39, 80, 33, 62, 38, 44);
    }
    sweep.closeSubpath();
    return sweep;
}

} // namespace

void paintIconMark(QPainter& painter, const QRectF& square, IconDetail detail)
{
    const bool small = detail == IconDetail::Small;
    painter.save();
    painter.translate(square.topLeft());
    painter.scale(square.width() / 100.0, square.height() / 100.0);
    painter.setPen(Qt::NoPen);

    QPainterPath ground;
    ground.addRoundedRect(QRectF(0, 0, 100, 100), 24, 24);
    QLinearGradient warm(QPointF(10, 0), QPointF(90, 100));
    warm.setColorAt(0.0, QColor(0xf5, 0x8d, 0x62));
    warm.setColorAt(1.0, QColor(0xd3, 0x46, 0x6e));
    painter.setBrush(warm);
    painter.drawPath(ground);

    painter.setBrush(Qt::white);
    painter.drawPath(motherSweep(small));
    painter.drawPath(small ? circle(QPointF(36, 22), 14) : circle(QPointF(36, 25), 13));
    // The baby is cream rather than white so it stays a separate shape from the mother at any size.
    painter.setBrush(QColor(0xff, 0xe6, 0xb0));
    painter.drawPath(small ? circle(QPointF(63, 53), 15) : circle(QPointF(62, 55), 15));
    painter.restore();
}

QImage drawProgramIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal margin = size <= 24 ? 0.5 : size / 32.0;
    paintIconMark(painter, QRectF(margin, margin, size - 2 * margin, size - 2 * margin),
                  size <= 32 ? IconDetail::Small : IconDetail::Full);
    painter.end();
    return image;
}

} // namespace orvella::artwork
