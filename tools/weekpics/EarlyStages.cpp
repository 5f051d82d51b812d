#include "tools/weekpics/EarlyStages.h"

#include "tools/weekpics/Layout.h"
#include "tools/weekpics/Palette.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvella::weekpics {

using namespace palette;

void drawEgg(Canvas& canvas, QPointF centre, double diameter)
{
    QPainter& painter = canvas.painter();
    const double r = diameter / 2.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(kSkinLight));
    for (int i = 0; i < 16; ++i) {
        const double angle = (i * 22.5 + (i % 2) * 6.0) * std::numbers::pi / 180.0;
        const double distance = r * (i % 2 == 0 ? 1.17 : 1.13);
        painter.drawEllipse(centre + QPointF(std::cos(angle), std::sin(angle)) * distance, r * 0.13,
                            r * 0.11);
    }
    painter.setPen(canvas.linePen(kCellLine, 1.4));
    painter.setBrush(QColor(kZona));
    painter.drawEllipse(centre, r, r);
    painter.setPen(canvas.linePen(kCellLine, 0.8));
    painter.setBrush(QColor(kCell));
    painter.drawEllipse(centre, r * 0.80, r * 0.80);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(kSkin));
    painter.drawEllipse(centre + QPointF(r * 0.16, -r * 0.14), r * 0.22, r * 0.22);
}

void drawBallOfCells(Canvas& canvas, QPointF centre, double diameter)
{
    QPainter& painter = canvas.painter();
    const double r = diameter / 2.0;
    painter.setPen(canvas.linePen(kCellLine, 1.4));
    painter.setBrush(QColor(kZona));
    painter.drawEllipse(centre, r, r);
    painter.setPen(canvas.linePen(kCellLine, 1.0));
    painter.setBrush(QColor(kCell));
    const double cell = r * 0.33;
    painter.drawEllipse(centre + QPointF(r * 0.02, r * 0.03), cell, cell);
    for (int i = 0; i < 6; ++i) {
        const double angle = (i * 60.0 + 15.0) * std::numbers::pi / 180.0;
        painter.drawEllipse(centre + QPointF(std::cos(angle), std::sin(angle)) * (r * 0.56), cell * 0.97,
                            cell * 0.93);
    }
}

void drawImplantation(Canvas& canvas, QPointF centre, double diameter)
{
    QPainter& painter = canvas.painter();
    const double r = diameter / 2.0;

    // A strip of womb lining with a gently uneven surface; the sac sits mostly below that surface.
    const double top = centre.y() - std::max(r * 0.55, 14.0);
    const double bottom = std::min(layout::kFigureArea.bottom(), centre.y() + std::max(r * 1.7, 40.0));
    const double left = layout::kPanelRect.left();
    const double right = layout::kPanelRect.right();
    const int waves = 8;
    const double step = (right - left) / waves;
    QPainterPath lining(QPointF(left, top));
    for (int i = 0; i < waves; ++i)
        lining.quadTo(QPointF(left + step * (i + 0.5), top + (i % 2 == 0 ? -4.0 : 4.0)),
                      QPointF(left + step * (i + 1), top));
    lining.lineTo(right, bottom);
    for (int i = waves; i > 0; --i)
        lining.quadTo(QPointF(left + step * (i - 0.5), bottom + (i % 2 == 0 ? 3.0 : -3.0)),
                      QPointF(left + step * (i - 1), bottom));
    lining.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(kLining));
    painter.drawPath(lining);
    // Glands dotted through the lining, clear of the sac.
    painter.setBrush(QColor(kLiningGland));
    for (int i = 0; i < 9; ++i) {
        const QPointF gland(left + 12.0 + i * (right - left - 24.0) / 8.0,
                            (top + bottom) / 2.0 + (i % 2 == 0 ? 8.0 : -6.0));
        if (std::hypot(gland.x() - centre.x(), gland.y() - centre.y()) > r + 10.0)
            painter.drawEllipse(gland, 4.0, 7.0);
    }

    QPainterPath sac;
    sac.addEllipse(centre, r, r);
    painter.setPen(canvas.linePen(kCellLine, 1.3));
    painter.setBrush(QColor(kZona));
    painter.drawPath(sac);
    // Where the sac lies inside the lining, the lining shows through a little.
    painter.save();
    painter.setClipPath(sac);
    QColor veil(kLining);
    veil.setAlpha(110);
    painter.setPen(Qt::NoPen);
    painter.setBrush(veil);
    painter.drawPath(lining);
    painter.restore();
    painter.setPen(canvas.linePen(kCellLine, 1.3));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(sac);

    painter.setPen(canvas.linePen(kCellLine, 0.9));
    painter.setBrush(QColor(kSkin));
    painter.drawEllipse(QRectF(centre.x() - r * 0.38, centre.y() - r * 0.22, r * 0.76, r * 0.18));
    painter.setBrush(QColor(kYolk));
    painter.drawEllipse(centre + QPointF(0.0, r * 0.2), r * 0.24, r * 0.22);
}

} // namespace orvella::weekpics
