#pragma once

#include <QRectF>
#include <QSize>

namespace orvella::weekpics::layout {

// The picture area on the "Extras" page is 374x348 and pictures are shown unscaled from its top-left
// corner, so every picture fills it exactly. Everything below is in these logical pixels; the 2x picture
// is the same layout drawn at twice the resolution.
inline constexpr QSize kPictureSize{374, 348};

// "Life size" means life size on a 96 dpi screen, the resolution the window is laid out for.
inline constexpr double kPxPerCm = 96.0 / 2.54;

inline constexpr double kMargin = 16.0;
inline constexpr QRectF kPanelRect{12.0, 64.0, 202.0, 188.0};
// The figure is centred in this area and never taller than it.
inline constexpr QRectF kFigureArea{22.0, 86.0, 182.0, 156.0};
// The ruler of the baby's length runs under the panel and on under the facts column, so that the
// stretched-out length of a late baby fits beside a curled drawing as tall as the panel allows.
inline constexpr double kRulerY = 266.0;
inline constexpr double kRulerLeft = kPanelRect.left() + 14.0;
inline constexpr double kRulerMaxPx = 362.0 - 6.0 - kRulerLeft;
inline constexpr double kColumnX = 226.0;
inline constexpr double kColumnRight = 362.0;
inline constexpr double kColumnBottom = kPanelRect.bottom();
inline constexpr double kBarY = 292.0;
inline constexpr double kBarHeight = 10.0;

} // namespace orvella::weekpics::layout
