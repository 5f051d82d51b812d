#pragma once

#include <QImage>

namespace orvella::artwork {

// The About dialog's picture, 255 x 198 logical pixels on white: the program's mark with its name and
// version, and a mother holding her baby. `scale` 2 draws the same picture at twice the resolution for
// high-density screens (510 x 396 pixels). Throws std::runtime_error when a DejaVu font file is missing.
QImage drawAboutPicture(int scale = 1);

} // namespace orvella::artwork
