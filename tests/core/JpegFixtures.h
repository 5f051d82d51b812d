#pragma once

#include <QByteArray>

namespace orvella::testing {

enum class FixtureKind
{
    Baseline,
    Progressive,
    Grayscale,
    Cmyk
};

// A small JPEG made with libjpeg: a horizontal red ramp over a constant green of 100 and blue of 200
// (grey ramp for Grayscale; for Cmyk the same colours stored as inverted Adobe CMYK).
QByteArray makeJpeg(int width, int height, FixtureKind kind);

// `jpeg` with the frame header's height and width replaced.
QByteArray withClaimedSize(QByteArray jpeg, int width, int height);

} // namespace orvella::testing
