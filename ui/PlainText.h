#pragma once

#include <QString>

namespace orvella {

// A tooltip for text from a file, the locale or the user that shows it as the text it is. Qt takes a
// tooltip that looks like markup for rich text, and rich text draws headings, follows styles and loads
// the images it names; such a text goes in escaped instead, its line breaks kept.
QString plainToolTip(const QString& text);

} // namespace orvella
