#pragma once

#include <QColor>

class QTabBar;
class QTabWidget;

namespace orvella {

// The colours a style really paints a widget's surfaces in, read off the widget's own drawing: a style
// need not paint a tab page or a tab in the palette's window colour (Fusion paints them a shade of the
// button colour), and what the program draws over them must stand out from what is really there. Each
// falls back to the widget's window colour where nothing opaque was painted.

// The background of the pages of a tab widget.
QColor tabPageColour(const QTabWidget* pages);

// The face of the current tab of a tab bar.
QColor currentTabColour(const QTabBar* bar);

} // namespace orvella
