#pragma once

#include "tools/weekpics/Canvas.h"

#include <QPainterPath>
#include <QPointF>
#include <QRgb>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace orvella::weekpics {

// A drawing of the embryo or the fetus, designed in units of about its crown-rump length. Shapes are
// built kFigureUnit times larger than the design units: the boolean path operations flatten curves
// with a fixed tolerance, which at unit size would turn every circle into a hexagon.
inline constexpr double kFigureUnit = 400.0;

struct Figure
{
    struct Part
    {
        QPainterPath path;
        QRgb fill;
    };
    std::vector<Part> parts;         // filled and outlined, in order, later parts in front
    std::vector<Part> shades;        // filled without outline over the parts: somites, the heart
    std::vector<QPainterPath> lines; // eyelids, ear, arches, fingers: strokes over the parts
    std::vector<QPainterPath> spots; // eye spots: filled, no outline

    // The box that the drawing is scaled and centred by.
    QRectF bounds() const;
};

// Shapes in design units, returned in figure units.
QPainterPath circle(QPointF centre, double radius);
QPainterPath ellipse(QPointF centre, double rx, double ry, double angleDegrees = 0.0);
// A rod from `from` to `to` with round ends, `fromWidth` wide at one end and `toWidth` at the other.
QPainterPath limb(QPointF from, QPointF to, double fromWidth, double toWidth);
// A tube along `spine` (design units) with the radius `radiusAt(u)` at fraction u of its length: the
// union of closely spaced discs. Offsetting the outline instead would fold over itself wherever the spine
// bends more tightly than the tube is thick.
QPainterPath tube(const QPainterPath& spine, const std::function<double(double)>& radiusAt);
// An open elliptical arc, angles as QPainterPath::arcTo takes them (degrees, anticlockwise from 3 o'clock).
QPainterPath arc(QPointF centre, double rx, double ry, double startDegrees, double sweepDegrees);
// A path given in design units, in figure units.
QPainterPath inFigureUnits(const QPainterPath& path);
// Keeps only the outer boundary of a united shape: where two pieces only nearly touch, the union can
// leave specks of background inside the figure.
QPainterPath outerOutline(const QPainterPath& shape);

double lerp(double a, double b, double t);
// The value at `x` of the straight lines through the points (xs[i], ys[i]); constant beyond the ends.
double piecewise(double x, std::initializer_list<std::pair<double, double>> points);

// Draws `figure` centred on `centre`, scaled so that its bounds are `heightPx` logical pixels high.
void drawFigure(Canvas& canvas, const Figure& figure, QPointF centre, double heightPx);

} // namespace orvella::weekpics
