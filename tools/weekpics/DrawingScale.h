#pragma once

#include "tools/weekpics/GrowthTable.h"

#include <QList>
#include <QString>

namespace orvella::weekpics {

// The most the drawing may grow from one week to the next. Where the baby grows less than this, the
// scale stays and the drawing grows exactly as the baby does; where it grows more (every week until
// late in pregnancy), the drawing grows by this much and the scale shrinks a little. So the drawing
// never shrinks, and the scale never jumps.
inline constexpr double kMaxDrawnGrowth = 0.02;

// The real size, in cm, that the figure's height stands for: the measured length, except for a
// head-to-heel length, which is measured stretched out while the curled baby is drawn about two thirds
// as tall.
double figureLengthCm(const WeekGrowth& growth);

// The tallest the figure may be drawn, in logical pixels: the figure area, the ruler of the full
// length beneath it, and for the egg and the sac the room their surroundings need.
double figureLimitPx(const WeekGrowth& growth);

// For each row of the table, how many times life size it is drawn (below 1 for a reduction). Worked
// back from the last week, which is drawn as large as it fits.
QList<double> drawingScales(const QList<WeekGrowth>& table);

// The scale in words: "enlarged about 130×", "about life size", "about 9% of life size".
QString scaleText(double factor);

} // namespace orvella::weekpics
