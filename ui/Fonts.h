#pragma once

#include <QFont>

namespace orvella {

// The window's typefaces come from Windows; each one is asked for by its own name first and then by
// the closest face a Linux desktop usually has, so the metrics stay near what the layout was drawn for.

// The window's default face ("MS Sans Serif"): narrow sans serif.
QFont windowFont(int pointSize = 8);

// Headings and the status line ("Tahoma"): a condensed humanist sans serif.
QFont headingFont(int pointSize = 8, bool bold = true);

// The panes ("Verdana"): a wide humanist sans serif made for small sizes on screen.
QFont paneFont(int pointSize = 8);

} // namespace orvella
