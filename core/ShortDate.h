#pragma once

#include "core/DateValue.h"

#include <QLocale>
#include <QString>

namespace orvella {

// The user's short date pattern with any two-digit year widened to four digits, so that a saved 2026
// never comes back as 1926.
QString shortDatePattern(const QLocale& locale);

// The locale's own short date pattern with the year widened to four digits, for the date fields: every
// literal (letters, marks, non-ASCII punctuation) stays as the locale has it, since this is only shown.
QString displayDatePattern(const QLocale& locale);

// The locale's long date pattern without the weekday and with the month's name shortened, for a date
// in a sentence: "7 Oct 2026" in British English, "Oct 7, 2026" in American English.
QString mediumDatePattern(const QLocale& locale);

// The calendar day of `value` in the short date pattern, with ASCII digits so the text survives any
// encoding of the data file.
QString formatShortDate(DateValue value, const QLocale& locale);

// Reads a date in the short date pattern, optionally followed by a time, or a time alone (day 0).
// Throws Error("'<text>' is not a valid date and time") when the text is neither.
DateValue parseDateTime(const QString& text, const QLocale& locale);

} // namespace orvella
