#pragma once

#include <QImage>
#include <QRectF>

class QPainter;

namespace orvella::artwork {

enum class IconDetail
{
    Full,
    Small
};

// The program's mark: a mother whose body and arm curl round her baby, white and cream on a warm rounded
// square. `square` is the rounded square's box; antialiasing must be on. `Small` draws the heavier
// shapes meant for 32 px and below.
void paintIconMark(QPainter& painter, const QRectF& square, IconDetail detail = IconDetail::Full);

// The program icon at `size` x `size` pixels with a transparent surround. Small sizes get a wider
// square and heavier shapes so it still reads at 16 px.
QImage drawProgramIcon(int size);

} // namespace orvella::artwork
