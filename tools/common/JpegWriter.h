#pragma once

#include <QImage>
#include <QString>

namespace orvella::tools {

enum class JpegMode
{
    Baseline,
    Progressive
};

// Encodes `image` as a JPEG file with libjpeg (4:2:0, optimised Huffman tables). Returns false when the
// file cannot be written. The output depends only on the pixels, mode and quality.
bool writeJpeg(const QImage& image, const QString& path, JpegMode mode, int quality = 90);

} // namespace orvella::tools
