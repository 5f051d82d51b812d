#pragma once

#include <QRgb>

namespace orvella::tools {

// The least contrast a text on a picture may have against what it sits on (WCAG 2, normal-size text).
inline constexpr double kMinTextContrast = 4.5;

// Relative luminance of an sRGB colour as WCAG 2 defines it: 0 for black, 1 for white. Alpha is ignored.
double relativeLuminance(QRgb colour);

// WCAG 2 contrast ratio of two colours, from 1 (the same luminance) to 21 (black against white).
double contrastRatio(QRgb a, QRgb b);

} // namespace orvella::tools
