#pragma once

#include "tools/weekpics/Figure.h"

namespace orvella::weekpics {

// The curled fetus as each week ends, weeks 9 to 40, seen from the side and facing left. In week 9 the
// head is about half the length and the limbs are short and thin; the head's share falls quickly until
// about week 16, the limbs lengthen, and from about week 28 the body fills out.
Figure fetusFigure(int week);

} // namespace orvella::weekpics
