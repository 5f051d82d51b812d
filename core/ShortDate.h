#pragma once

#include "core/DateValue.h"

#include <QLocale>
#include <QString>

namespace orvella {

// The user's short date pattern with any two-digit year widened to four digits, so that a saved 2026
// never comes back as 1926.
QString shortDatePattern(const QLocale& locale);

// The calendar day of `value` in the short date pattern, with ASCII digits so the text survives any
// encoding of the data file.
QString formatShortDate(DateValue value, const QLocale& locale);

// Reads a date in the short date pattern, optionally followed by a time, or a time alone (day 0).
// Throws Error("'<text>' is not a valid date and time") when the text is neither.
DateValue parseDateTime(const QString& text, const QLocale& locale);

} // namespace orvella
