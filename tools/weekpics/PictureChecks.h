#pragma once

#include "tools/weekpics/Canvas.h"
#include "tools/weekpics/GrowthTable.h"

#include <QImage>
#include <QList>
#include <QRgb>
#include <QStringList>

#include <vector>

namespace orvella::weekpics {

// One line for each text that stands out less than 4.5:1 from what it is drawn on.
QStringList contrastProblems(int week, int scale, const std::vector<DrawnText>& texts);

// The height, in logical pixels, of what is drawn on `image` (at `scale` device pixels per logical pixel):
// the rows that hold a pixel clearly different from `ground`. 0 for an empty image.
double drawnHeight(const QImage& image, QRgb ground, int scale);

// One line for each week whose drawing is smaller than the week before's while the baby grew.
// `heights[i]` is the drawn height for `table[i]`; rows with a negative height are not compared.
QStringList shrinkProblems(const QList<WeekGrowth>& table, const QList<double>& heights);

} // namespace orvella::weekpics
