#pragma once

#include <QSize>

namespace orvella {

// How the window's client area fits into the room a screen leaves for it.
struct ClientFit
{
    // Size of the scrolling area that shows the client area.
    QSize area;
    bool horizontalBar = false;
    bool verticalBar = false;
};

// The smallest area the window shrinks its client area to; below it the window would be of no use, and
// a screen that leaves less gets a window that reaches past its edge.
inline constexpr QSize kSmallestClientArea{240, 160};

// Fits a client area of `content` size into `room`, the space left once the title bar, the borders and
// the menu bar are taken from the screen's available area. Where the content fits, the area is exactly
// the content and no scroll bar shows. Where it does not, the area takes the room (never less than
// kSmallestClientArea) and shows a scroll bar, `barExtent` thick, in each direction that needs one;
// a bar in one direction takes room from the other, which may then need a bar too.
ClientFit fitClientArea(QSize content, QSize room, int barExtent);

} // namespace orvella
