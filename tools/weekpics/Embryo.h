#pragma once

#include "tools/weekpics/Figure.h"

namespace orvella::weekpics {

// The embryo as each week ends, weeks 5 to 8, seen from the side and facing left:
// week 5, a gently curved tube with paired blocks (somites) along its back and the heart bulging below
//   the head end;
// week 6, a C shape with a large head end, arches under the head, a tail and the first limb buds;
// week 7, a bigger head with a dark eye, hand and foot plates (paddles), a shorter tail;
// week 8, a head nearly half the length, elbows, notched hands, feet, the tail almost gone.
Figure embryoFigure(int week);

} // namespace orvella::weekpics
