#pragma once

#include <QImage>

namespace orvella::artwork {

// The About dialog's picture, 255 x 198 on white: the program's mark with its name and version, and a
// mother holding her baby. Throws std::runtime_error when a DejaVu font file is missing.
QImage drawAboutPicture();

} // namespace orvella::artwork
