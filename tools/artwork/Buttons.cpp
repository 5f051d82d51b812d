#include "Buttons.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <QTransform>

#include <cmath>
#include <numbers>

namespace orvella::artwork {

namespace {

QImage blankPicture(QSize size, int scale)
{
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void beginPainting(QPainter& painter, int scale)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.scale(scale, scale);
}

// Qt's convention: angles in degrees, counter-clockwise from three o'clock, y pointing down.
QPointF onCircle(QPointF centre, qreal radius, qreal degrees)
{
    const qreal radians = degrees * std::numbers::pi / 180.0;
    return centre + QPointF(std::cos(radians), -std::sin(radians)) * radius;
}

// One of the two arrows of the refresh sign: a band along the circle, turning clockwise, ending in a
// head that follows the circle rather than its tangent so the pair reads as one round motion.
QPainterPath refreshArrow(QPointF centre, qreal radius, qreal band, qreal headWidth, qreal tailAngle,
                          qreal bodySweep, qreal headSweep)
{
    const qreal headBase = tailAngle - bodySweep;
    const qreal outer = radius + band / 2;
    const qreal inner = radius - band / 2;

    QPainterPath body;
    body.arcMoveTo(QRectF(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer), tailAngle);
    body.arcTo(QRectF(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer), tailAngle, -bodySweep);
    body.arcTo(QRectF(centre.x() - inner, centre.y() - inner, 2 * inner, 2 * inner), headBase, bodySweep);
    body.closeSubpath();

    QPainterPath head;
    head.moveTo(onCircle(centre, radius + headWidth / 2, headBase + 0.5));
    head.lineTo(onCircle(centre, radius, headBase - headSweep));
    head.lineTo(onCircle(centre, radius - headWidth / 2, headBase + 0.5));
    head.closeSubpath();

    // A thin round-joined rim softens the head's points, which otherwise look like needles at 1x.
    QPainterPathStroker rounding;
    rounding.setWidth(1.0);
    rounding.setJoinStyle(Qt::RoundJoin);
    return body.united(head).united(rounding.createStroke(head)).simplified();
}

// A block arrow pointing right, centred near the origin. With the centre on a half pixel, the rounded
// outline puts the shaft's long edges and the back of the head on pixel boundaries, so they stay sharp.
QPainterPath rightArrow()
{
    QPainterPath arrow;
    arrow.moveTo(-8.0, -2.0);
    arrow.lineTo(1.0, -2.0);
    arrow.lineTo(1.0, -7.0);
    arrow.lineTo(8.5, 0.0);
    arrow.lineTo(1.0, 7.0);
    arrow.lineTo(1.0, 2.0);
    arrow.lineTo(-8.0, 2.0);
    arrow.closeSubpath();

    QPainterPathStroker rounding;
    rounding.setWidth(1.0);
    rounding.setJoinStyle(Qt::RoundJoin);
    return arrow.united(rounding.createStroke(arrow)).simplified();
}

qreal rotationFor(Arrow arrow)
{
    switch (arrow) {
    case Arrow::Right:
        return 0;
    case Arrow::Down:
        return 90;
    case Arrow::Left:
        return 180;
    case Arrow::Up:
        return 270;
    }
    return 0;
}

} // namespace

QImage drawRefreshPicture(QSize size, int scale)
{
    QImage image = blankPicture(size, scale);
    QPainter painter(&image);
    beginPainting(painter, scale);

    const QPointF centre(size.width() / 2.0, size.height() / 2.0 - 0.5);
    constexpr qreal radius = 11.5;
    constexpr qreal band = 4.5;
    constexpr qreal headWidth = 11.5;
    QPainterPath sign;
    for (const qreal tail : {110.0, 290.0})
        sign.addPath(refreshArrow(centre, radius, band, headWidth, tail, 122.0, 32.0));
    sign = sign.simplified();

    painter.setBrush(QColor(20, 70, 20, 60));
    painter.drawPath(sign.translated(0, 1.0));

    QLinearGradient fill(centre.x(), centre.y() - radius - headWidth / 2, centre.x(),
                         centre.y() + radius + headWidth / 2);
    fill.setColorAt(0.0, QColor(0x8c, 0xdc, 0x5c));
    fill.setColorAt(0.5, QColor(0x4c, 0xb8, 0x3c));
    fill.setColorAt(1.0, QColor(0x23, 0x8a, 0x2a));
    painter.setBrush(fill);
    painter.setPen(QPen(QColor(0x1c, 0x66, 0x22), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(sign);
    painter.end();
    return image;
}

QImage drawArrowButtonPicture(QSize size, Arrow arrow, int scale)
{
    QImage image = blankPicture(size, scale);
    QPainter painter(&image);
    beginPainting(painter, scale);

    // The centre sits on a half pixel so the arrow's straight edges are crisp; the row left below the
    // ball holds its shadow.
    const QPointF centre(std::floor(size.width() / 2.0 - 0.25) + 0.5,
                         std::floor((size.height() - 1) / 2.0) + 0.5);
    constexpr qreal radius = 17.5;
    const QRectF ball(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);

    painter.setBrush(QColor(10, 30, 70, 55));
    painter.drawEllipse(ball.adjusted(-0.3, 0.7, 0.3, 1.3));

    QLinearGradient body(ball.topLeft(), ball.bottomLeft());
    body.setColorAt(0.0, QColor(0x6c, 0xb6, 0xf6));
    body.setColorAt(0.55, QColor(0x2f, 0x7d, 0xdc));
    body.setColorAt(1.0, QColor(0x17, 0x55, 0xb4));
    painter.setBrush(body);
    painter.drawEllipse(ball);

    // Light coming back up from below, the usual trick that makes a flat disc read as a glassy ball.
    QRadialGradient glow(QPointF(centre.x(), ball.bottom()), radius * 1.05);
    glow.setColorAt(0.0, QColor(150, 215, 255, 150));
    glow.setColorAt(1.0, QColor(150, 215, 255, 0));
    painter.setBrush(glow);
    painter.drawEllipse(ball);

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0x16, 0x4a, 0x98), 1.0));
    painter.drawEllipse(ball.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.setPen(Qt::NoPen);

    const QRectF shine(centre.x() - radius * 0.72, ball.top() + 1.5, radius * 1.44, radius * 0.85);
    QLinearGradient gloss(shine.topLeft(), shine.bottomLeft());
    gloss.setColorAt(0.0, QColor(255, 255, 255, 180));
    gloss.setColorAt(1.0, QColor(255, 255, 255, 10));
    painter.setBrush(gloss);
    painter.drawEllipse(shine);

    QTransform place;
    place.translate(centre.x(), centre.y());
    place.rotate(rotationFor(arrow));
    const QPainterPath shape = place.map(rightArrow());
    // A faint dark rim keeps the white arrow apart from the highlight where the two meet.
    painter.setPen(QPen(QColor(8, 40, 110, 60), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(QColor(8, 40, 110, 120));
    painter.drawPath(shape.translated(0, 1.0));
    painter.drawPath(shape);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPath(shape);
    painter.end();
    return image;
}

} // namespace orvella::artwork
