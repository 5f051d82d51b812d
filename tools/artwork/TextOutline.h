#pragma once

#include <QPainterPath>
#include <QString>

namespace orvella::artwork {

// A line of text as an outline, laid out from one font file with its own metrics and kerning. Going
// through the font file rather than the system's font matching keeps the pictures identical on every
// machine that has the same font package, whatever its fontconfig settings. The path's origin is the
// left end of the baseline. Throws std::runtime_error when the font file cannot be read.
QPainterPath textOutline(const QString& fontFile, qreal pixelSize, const QString& text);

// The DejaVu files that Debian's fonts-dejavu-core installs.
inline constexpr const char* kSerifBold = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf";
inline constexpr const char* kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

} // namespace orvella::artwork
