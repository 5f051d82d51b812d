#pragma once

#include <QList>
#include <QString>

namespace orvella {

// One piece of a Qt date pattern ("M/d/yyyy", "d. MMMM yyyy", "dd.MM.yyyy 'г.'"): a literal text, or a
// run of one pattern letter.
struct DatePatternPiece
{
    enum class Kind
    {
        Literal,
        Day,     // d, dd
        Weekday, // ddd, dddd
        Month,   // M, MM (numbers), MMM, MMMM (names)
        Year,    // yy, yyyy
        Other,   // any other run of one ASCII letter (time fields and the like)
    };

    Kind kind = Kind::Literal;
    // A literal's text as shown (quotes removed); a field's letters ("d", "MMM", "yyyy").
    QString text;
    // The piece as a pattern writes it: a field's letters, a literal with its quotes ('' for one quote).
    // A quoted literal the pattern leaves open is closed here.
    QString source;

    bool isField() const { return kind != Kind::Literal; }
    // A month shown by name rather than by number.
    bool isNamedMonth() const { return kind == Kind::Month && text.size() >= 3; }
};

// Splits a date pattern into its pieces, in order. Quoted text is literal, as is every character that is
// not an ASCII letter; a run of one ASCII letter is a field. Neighbouring literal characters come as one
// piece, so fields and literals alternate.
QList<DatePatternPiece> splitDatePattern(const QString& pattern);

// The pieces written back as a pattern: their sources, in order.
QString joinDatePattern(const QList<DatePatternPiece>& pieces);

} // namespace orvella
