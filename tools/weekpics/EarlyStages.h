#pragma once

#include "tools/weekpics/Canvas.h"

#include <QPointF>

namespace orvella::weekpics {

// The stages before there is an embryo to draw, centred on `centre` with the measured diameter
// `diameter` in logical pixels.
// Week 2: the egg in its clear shell, a few follicle cells still clinging to it.
void drawEgg(Canvas& canvas, QPointF centre, double diameter);
// Week 3: the ball of cells inside the shell.
void drawBallOfCells(Canvas& canvas, QPointF centre, double diameter);
// Week 4: the sac settling into the womb lining, which runs across the panel, with the flat embryonic
// disc and the yolk sac inside.
void drawImplantation(Canvas& canvas, QPointF centre, double diameter);

} // namespace orvella::weekpics
