#pragma once

#include <QColor>

namespace orvella {

// How well a colour stands out from another, by the WCAG 2 rules, and the colours that make a text or a
// focus mark stand out enough on whatever background a desktop gives it.

// The least contrast of a text against what it is drawn on; large text (14 pt bold, 18 pt) needs less.
inline constexpr double kTextContrast = 4.5;
inline constexpr double kLargeTextContrast = 3.0;
// The least contrast of a focus mark against the colours beside it.
inline constexpr double kFocusMarkContrast = 3.0;
// How far beyond the least contrast a colour chosen here goes: text drawn smoothed at small sizes
// covers few pixels fully, so its strokes come out a shade nearer the background than its colour.
inline constexpr double kAdjustedMargin = 0.5;

// Relative luminance of an sRGB colour: 0 for black, 1 for white. Alpha is ignored.
double relativeLuminance(const QColor& colour);

// Contrast ratio of two colours, from 1 (the same luminance) to 21 (black against white).
double contrastRatio(const QColor& a, const QColor& b);

// What `colour` looks like painted over the opaque `background`.
QColor blendedOver(const QColor& colour, const QColor& background);

// `wanted` where it stands out from `background` by at least `ratio`. Otherwise the colour of the same
// hue and saturation nearest to it in lightness that stands out by kAdjustedMargin more: darker on a
// light background, lighter on a dark one, so a red stays a red and a blue a blue. White or black where
// even they fall short.
QColor readableOn(const QColor& background, const QColor& wanted, double ratio = kTextContrast);

// A colour for a focus mark drawn between `outside` and `inside`, standing out from both by
// kFocusMarkContrast where any colour can: `preferred` (the desktop's highlight, say) where it does,
// otherwise the colour of its hue nearest to it in lightness that does; where the two sides are too
// close for any colour, one that stands out from `outside`.
QColor focusMarkColour(const QColor& preferred, const QColor& outside, const QColor& inside);

} // namespace orvella
