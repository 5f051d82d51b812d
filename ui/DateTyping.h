#pragma once

#include "ui/DatePattern.h"

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>

namespace orvella {

// What a date field does with the keys she types while she types a date part by part: digits for a
// day, month or year, month names where the pattern shows them, separators, Backspace and the arrows
// between parts. It holds no widget; the field shows text() and selects the current part.
//
// A part takes its new value when it is complete (as many digits as it can have, or a digit after
// which no other could follow), when a separator or an arrow ends it, or when typing ends. A part
// that cannot be keeps its last valid value and shows it again: a day the month does not have is
// shown and held at the month's last day (and comes back if a later month or year has it); a day,
// month or year outside its bounds leaves the part as it was. While the parts name a day outside
// the range the field keeps its last date in the range, and shows it when typing ends.
class DateTyping
{
public:
    DateTyping(const QString& pattern, const QLocale& locale, QDate minimum, QDate maximum);

    int partCount() const { return static_cast<int>(m_parts.size()); }
    bool active() const { return m_active; }

    // Starts typing on `date` in one part, or with the parts from `first` to `last` cleared (as when
    // typing over a selection of several parts).
    void begin(QDate date, int part);
    void beginCleared(QDate date, int first, int last);

    // A typed character: a digit, a letter or a separator. Typing ends by itself once the last part
    // is complete.
    void type(QChar c);
    // Backspace: takes back the last character typed, or clears the part, or moves back to the
    // previous part and clears it.
    void erase();
    // Delete: clears the current part.
    void clear();
    // Ends the current part and moves to the next (+1) or previous (-1) one.
    void move(int step);
    // Ends the current part and the typing; cleared parts show their values again.
    void finish();

    QDate date() const { return m_date; }
    int currentPart() const { return m_current; }
    DatePatternPiece::Kind partKind(int part) const;

    // The text while typing: cleared parts are empty, a part being typed shows what was typed.
    QString text() const;
    // Where a part is in text(): its first position and its length.
    int partStart(int part) const;
    int partLength(int part) const;
    // The part a cursor position belongs to: the last part that starts at or before it.
    int partAt(int position) const;
    // Whether a part shows its value (rather than being cleared or half typed).
    bool showsValue(int part) const;

private:
    enum class State
    {
        Shown,
        Cleared,
        Typing,
    };

    struct Part
    {
        qsizetype piece; // index into m_pieces
        State state = State::Shown;
        QString typed; // digits as '0'..'9', or letters of a month name
    };

    void typeDigit(int digit);
    void typeLetter(QChar c);
    void typeSeparator();
    // Gives the current part the value typed into it, if it can be; true when it took it.
    bool commit();
    void advance();
    bool namedMonth(int part) const;
    // The months whose names start with `prefix` (case ignored), in calendar order.
    QList<int> monthsStartingWith(const QString& prefix) const;
    bool isFullMonthName(int month, const QString& text) const;
    QString partText(int part) const;
    // The date the parts name: the day she typed, or the month's last day when the month is shorter.
    QDate shownDate() const;

    QList<DatePatternPiece> m_pieces;
    QList<Part> m_parts;
    QLocale m_locale;
    QDate m_minimum;
    QDate m_maximum;

    bool m_active = false;
    // The field's date: the last date the parts named that lies in the range.
    QDate m_date;
    // The parts as typed. The day is kept as she typed it when the month is shorter, so that 29
    // February comes back once the year is typed.
    int m_year = 0;
    int m_month = 0;
    int m_day = 0;
    int m_current = 0;
    // Set when typing has just moved to this part by itself or by a separator, so that the rest of a
    // separator (". " is two characters) or a separator right after a completed part is not taken
    // as a wish to skip the part.
    bool m_justMoved = false;
};

} // namespace orvella
