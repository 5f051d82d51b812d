#pragma once

#include <QImage>
#include <QSize>

namespace orvella::artwork {

enum class Arrow
{
    Left,
    Right,
    Down,
    Up
};

// The pictures of the main window's navigation buttons. `size` is the picture's size at normal
// resolution; `scale` 2 draws the same picture for high-dpi screens at twice the pixels.
QImage drawRefreshPicture(QSize size, int scale);
QImage drawArrowButtonPicture(QSize size, Arrow arrow, int scale);

} // namespace orvella::artwork
