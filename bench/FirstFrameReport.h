#pragma once

class QWidget;

namespace orvella::bench {

// What the start-up benchmark's child programs (the program's first frame, and its floor) share: they
// show their window, wait for its first frame, write "painted <peak resident KiB> <processor ms>" to
// standard output and end. Qt alone, so that the floor links nothing of Orvella's.

// Shows the window and returns once its first frame is drawn.
void showUntilPainted(QWidget& window);

// Shows the window until its first frame is drawn, reports, and returns the child's exit code. With
// ORVELLA_FIRST_FRAME_HOLD_MS set, the window stays up that many milliseconds longer.
int reportFirstFrame(QWidget& window);

} // namespace orvella::bench
