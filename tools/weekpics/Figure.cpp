#include "tools/weekpics/Figure.h"

#include "tools/weekpics/Palette.h"

#include <QPainterPathStroker>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace orvella::weekpics {

QRectF Figure::bounds() const
{
    QRectF box;
    for (const Part& part : parts)
        box = box.united(part.path.boundingRect());
    return box;
}

QPainterPath circle(QPointF centre, double radius)
{
    QPainterPath path;
    path.addEllipse(centre * kFigureUnit, radius * kFigureUnit, radius * kFigureUnit);
    return path;
}

QPainterPath ellipse(QPointF centre, double rx, double ry, double angleDegrees)
{
    QPainterPath path;
    path.addEllipse(QPointF(0.0, 0.0), rx * kFigureUnit, ry * kFigureUnit);
    QTransform place;
    place.translate(centre.x() * kFigureUnit, centre.y() * kFigureUnit);
    place.rotate(angleDegrees);
    return place.map(path);
}

QPainterPath limb(QPointF from, QPointF to, double fromWidth, double toWidth)
{
    const QPointF a = from * kFigureUnit;
    const QPointF b = to * kFigureUnit;
    const double ra = fromWidth * kFigureUnit / 2.0;
    const double rb = toWidth * kFigureUnit / 2.0;
    const QPointF d = b - a;
    const double length = std::hypot(d.x(), d.y());
    QPainterPath ends;
    ends.addEllipse(a, ra, ra);
    QPainterPath end;
    end.addEllipse(b, rb, rb);
    ends = ends.united(end);
    if (length <= std::abs(ra - rb))
        return ends;
    // The outer tangent lines of the two end circles close the rod.
    const QPointF u = d / length;
    const QPointF n(-u.y(), u.x());
    const double s = (ra - rb) / length;
    const double c = std::sqrt(std::max(0.0, 1.0 - s * s));
    const QPointF na = u * s + n * c;
    const QPointF nb = u * s - n * c;
    QPainterPath side;
    side.addPolygon(QPolygonF{a + na * ra, b + na * rb, b + nb * rb, a + nb * ra});
    side.closeSubpath();
    return ends.united(side);
}

QPainterPath tube(const QPainterPath& spine, const std::function<double(double)>& radiusAt)
{
    const QPainterPath scaled = QTransform::fromScale(kFigureUnit, kFigureUnit).map(spine);
    constexpr int kSamples = 48;
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (int i = 0; i <= kSamples; ++i) {
        const double u = static_cast<double>(i) / kSamples;
        const double radius = radiusAt(u) * kFigureUnit;
        path.addEllipse(scaled.pointAtPercent(u), radius, radius);
    }
    return path.simplified();
}

QPainterPath arc(QPointF centre, double rx, double ry, double startDegrees, double sweepDegrees)
{
    const QRectF box(centre.x() - rx, centre.y() - ry, 2.0 * rx, 2.0 * ry);
    QPainterPath path;
    path.arcMoveTo(box, startDegrees);
    path.arcTo(box, startDegrees, sweepDegrees);
    return inFigureUnits(path);
}

QPainterPath inFigureUnits(const QPainterPath& path)
{
    return QTransform::fromScale(kFigureUnit, kFigureUnit).map(path);
}

QPainterPath outerOutline(const QPainterPath& shape)
{
    const QList<QPolygonF> polygons = shape.toSubpathPolygons();
    QPolygonF outer;
    double largest = -1.0;
    for (const QPolygonF& polygon : polygons) {
        const QRectF box = polygon.boundingRect();
        if (box.width() * box.height() > largest) {
            largest = box.width() * box.height();
            outer = polygon;
        }
    }
    QPainterPath path;
    path.addPolygon(outer);
    path.closeSubpath();
    return path;
}

double lerp(double a, double b, double t)
{
    return a + (b - a) * t;
}

double piecewise(double x, std::initializer_list<std::pair<double, double>> points)
{
    const auto* previous = points.begin();
    if (x <= previous->first)
        return previous->second;
    for (const auto* point = points.begin() + 1; point != points.end(); ++point) {
        if (x <= point->first)
            return lerp(previous->second, point->second,
                        (x - previous->first) / (point->first - previous->first));
        previous = point;
    }
    return previous->second;
}

void drawFigure(Canvas& canvas, const Figure& figure, QPointF centre, double heightPx)
{
    QPainter& painter = canvas.painter();
    const QRectF box = figure.bounds();
    const double scale = heightPx / box.height();
    painter.save();
    painter.translate(centre);
    painter.scale(scale, scale);
    painter.translate(-box.center());
    const double outline = std::clamp(heightPx / 90.0, 0.8, 1.4);
    for (const Figure::Part& part : figure.parts) {
        painter.setPen(canvas.linePen(palette::kSkinLine, outline));
        painter.setBrush(QColor(part.fill));
        painter.drawPath(part.path);
    }
    painter.setPen(Qt::NoPen);
    for (const Figure::Part& shade : figure.shades) {
        painter.setBrush(QColor(shade.fill));
        painter.drawPath(shade.path);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(canvas.linePen(palette::kFeature, std::max(outline, 1.1)));
    for (const QPainterPath& line : figure.lines)
        painter.drawPath(line);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(palette::kEye));
    for (const QPainterPath& spot : figure.spots)
        painter.drawPath(spot);
    painter.restore();
}

} // namespace orvella::weekpics
