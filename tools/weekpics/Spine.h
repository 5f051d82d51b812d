#pragma once

#include <QPainterPath>
#include <QPointF>

namespace orvella::weekpics {

// The midline of a curled embryo or fetus in design units, from the head end to the tail end, curving
// clockwise round the belly: the back is on the outside of the curve, the belly on the inside.
class Spine
{
public:
    explicit Spine(const QPainterPath& path) : m_path(path) {}

    const QPainterPath& path() const { return m_path; }
    QPointF at(double u) const { return m_path.pointAtPercent(u); }
    // Unit vectors at fraction u of the length: along the spine towards the tail, towards the back, and
    // towards the belly.
    QPointF along(double u) const;
    QPointF backward(double u) const;
    QPointF bellyward(double u) const { return -backward(u); }

private:
    QPainterPath m_path;
};

} // namespace orvella::weekpics
