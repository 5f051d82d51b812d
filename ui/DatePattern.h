#pragma once

#include <QList>
#include <QLocale>
#include <QString>

namespace orvella {

// One piece of a date pattern: a literal text, or a day, month or year field with its pattern letters.
struct DatePatternPiece
{
    enum class Kind
    {
        Literal,
        Day,
        Month,
        Year,
    };

    Kind kind = Kind::Literal;
    QString text; // the literal as shown (quotes removed), or the letters ("d", "MM", "MMM", "yyyy")
};

// Splits a date pattern into its pieces. Quoted text ('' for one quote) and every letter other than
// d, M and y are literal.
QList<DatePatternPiece> splitDatePattern(const QString& pattern);

// The locale's own short date pattern with the year widened to four digits: every literal character
// (letters, marks, non-ASCII punctuation) stays as the locale has it, since this is only ever shown.
QString displayDatePattern(const QLocale& locale);

} // namespace orvella
