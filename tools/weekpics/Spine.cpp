#include "tools/weekpics/Spine.h"

#include <algorithm>
#include <cmath>

namespace orvella::weekpics {

QPointF Spine::along(double u) const
{
    constexpr double kStep = 0.004;
    const QPointF d = at(std::min(1.0, u + kStep)) - at(std::max(0.0, u - kStep));
    return d / std::hypot(d.x(), d.y());
}

QPointF Spine::backward(double u) const
{
    // The spine turns clockwise on screen (y down), so the back lies to the left of the direction of
    // travel as seen on screen: the tangent turned a quarter anticlockwise.
    const QPointF t = along(u);
    return {t.y(), -t.x()};
}

} // namespace orvella::weekpics
