#pragma once

#include <QString>

namespace orvella {

// Text of the application's error display: the message, with a full stop appended when its last
// character sorts after '.' (so "...to Data/Data.prd" and "Why?" gain one, "Done." and "Stop!" do not).
QString errorDisplayText(const QString& message);

// Caption of the application's error display, made from the executable's path: the file name without
// its folder, cut at its first '.', every letter after the first in lower case.
QString applicationTitle(const QString& executablePath);

} // namespace orvella
