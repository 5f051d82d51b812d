#pragma once

#include <QStringList>

class QWidget;

namespace orvella::bench {

// The child side of the start-up benchmark, run as a fresh process in a content folder:
//   --first-frame program            what the program body does: the icon, Orvella's window, shown
//   --first-frame floor WIDTH HEIGHT  the floor: a window of that size with one text pane that shows a
//                                     week's text in the window's fonts
// Once the first frame is drawn the child writes "painted <peak resident KiB> <processor ms>" to standard
// output and ends.
inline constexpr const char* kFirstFrameOption = "--first-frame";
int firstFrameChild(const QStringList& arguments);

// Shows the window and returns once its first frame is drawn.
void showUntilPainted(QWidget& window);

} // namespace orvella::bench
