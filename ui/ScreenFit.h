#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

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

// Placing top-level windows on their screen. A window manager puts its frame around a window only once
// the window is mapped, so these take the frame as the window's native window knows it at the time.

// The frame around a top-level window: none before the window manager has added it.
QMargins frameMargins(const QWidget* window);
// The window with its frame, in screen coordinates.
QRect frameRect(const QWidget* window);
// Moves a top-level window so that its frame's top-left corner lands on `topLeft`. Placed by the client
// area, whose position means the same whether or not the frame has reached the window yet; a move() by
// the frame's corner lands a frame's height too high when it has not.
void moveFrameTo(QWidget* window, QPoint topLeft);
// Centres the window's frame on the available area of its screen. A window as large as the area starts
// at the area's top-left corner, so the title bar is never off the screen.
void centreOnScreen(QWidget* window);
// Centres the window's frame over `over`'s window (over its screen's available area without one), as
// far as the screen it is on lets it.
void centreOver(QWidget* window, const QWidget* over);
// Moves the window the least it takes to bring its whole frame inside `available`, the title bar first.
void keepInside(QWidget* window, const QRect& available);

// Dialogs whose content scrolls: the size a dialog takes in `room` (the screen's available area less its
// frame), `preferred` where that fits, else as much as fits, never below `minimum`.
QSize fittedDialogSize(QSize preferred, QSize minimum, QSize room);
// The frame a window manager is likely to add to a window that has none yet: room for a title bar.
inline constexpr QMargins kLikelyFrame{4, 32, 4, 4};
// Sizes a top-level dialog to its screen's available area by fittedDialogSize, with its own minimum
// size, and keeps it inside that area. Takes the frame the window manager has added, or kLikelyFrame
// before it has.
void fitDialogToScreen(QWidget* dialog, QSize preferred);

} // namespace orvella
