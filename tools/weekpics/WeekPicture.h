#pragma once

#include "tools/weekpics/GrowthTable.h"

#include <QImage>
#include <QSize>

namespace orvella::weekpics {

// The picture area on the "Extras" page is 374x348 and pictures are shown unscaled from its top-left
// corner, so every picture fills it exactly.
inline constexpr QSize kPictureSize{374, 348};

// Paints the picture for one week. The result depends only on `growth` and the installed DejaVu fonts.
QImage paintWeekPicture(const WeekGrowth& growth);

// True when the DejaVu families the pictures are drawn with resolve to DejaVu itself; another family
// would silently change the layout and make the pictures differ from machine to machine.
bool dejaVuAvailable(QString& problem);

} // namespace orvella::weekpics
