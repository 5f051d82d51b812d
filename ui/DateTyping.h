#pragma once

#include "core/DatePattern.h"

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>

#include <array>

namespace orvella {

// What a date field does with the keys she types: it holds the text of each part of the date (day, month,
// year, in the pattern's order) and where she is in it. It holds no widget; the field shows text() and
// the selection or caret this reports.
//
// What she types is what she gets. Typing changes only the part she is in, a character at a time: a part
// she arrives at by an arrow, a separator, Tab or the part before it filling up is selected, and what she
// types replaces it; with a caret in a part, a digit goes in at the caret, or starts the part afresh
// where there is no room for it (a full part, or the end of "3" for a month). When the last part fills up and
// the parts name a whole date, it is shown as the pattern writes it. Backspace and Delete take one character
// of the current part, or the selection, and never reach into another part. So the parts always show what she
// typed, and they either name a whole date in the range, which is then the date, or they are incomplete (a
// part missing or too short) or impossible (a month 13, 30 February, a day before the range); the date then
// stays the last whole one, and problem() says what is wrong. Nothing is ever clamped, guessed or put back
// behind her.
class DateTyping
{
public:
    enum class State
    {
        Complete,
        Incomplete,
        Impossible,
    };

    DateTyping(const QString& pattern, const QLocale& locale, QDate minimum, QDate maximum);

    int partCount() const { return static_cast<int>(m_parts.size()); }
    DatePatternPiece::Kind partKind(int part) const;

    // Shows `date` in every part, as the pattern writes it: nothing typed, the caret at the start.
    void show(QDate date);

    // Where she is, in text() positions: a caret (a click, Home, End), a selection (with the mouse or
    // Ctrl+A), one whole part.
    void placeCaret(int position);
    void select(int anchor, int position);
    void selectPart(int part);
    void selectAll();

    // A typed character: a digit, a letter of a month name where the pattern shows names, or a separator
    // (any other printable character), which moves on to the next part.
    void type(QChar c);
    // Backspace and Delete.
    void erase();
    void eraseForward();
    // Left and Right: the previous or next part, selected.
    void move(int step);
    // Pasted text goes in as if typed, as one change; a text of several parts replaces the whole field.
    void paste(const QString& text);
    // Typing ends: a whole date is shown as the pattern writes it; anything else stays as typed.
    void finish();

    // The date: the last whole date the parts named, or the one last shown.
    QDate date() const { return m_date; }
    State state() const { return m_state; }
    // What keeps the parts from being a date ("the year needs four digits"); empty when they are one.
    const QString& problem() const { return m_problem; }
    // Whether anything was typed since the date was last shown as the pattern writes it.
    bool edited() const { return m_edited; }

    QString text() const;
    int partStart(int part) const;
    int partLength(int part) const;
    // The part a position belongs to: the last part that starts at or before it.
    int partAt(int position) const;
    int currentPart() const { return m_current; }
    // The selection runs from the anchor to the cursor; they are equal for a caret.
    int anchorPosition() const;
    int cursorPosition() const;
    // A part's characters as typed, with ASCII digits.
    const QString& typedText(int part) const { return m_parts[part].typed; }

private:
    struct Part
    {
        qsizetype piece; // index into m_pieces
        QString typed;   // ASCII digits, or the letters of a month name
    };

    struct PartValue
    {
        State state = State::Complete;
        int value = 0;
        QString problem;
    };

    const DatePatternPiece& pieceOf(int part) const { return m_pieces[m_parts[part].piece]; }
    void typeDigit(QChar digit);
    void typeLetter(QChar letter);
    void typeSeparator();
    // Removes what is selected; true when there was a selection.
    bool removeSelection();
    void clearParts(int first, int last);
    bool isFull(int part) const;
    bool isComplete(int part) const;
    void advanceIfComplete();
    // Typing ends by itself when the last part is complete and the parts name a whole date.
    void finishIfDone();
    void evaluate();
    PartValue valueOf(int part) const;
    QList<int> monthsStartingWith(const QString& prefix) const;
    bool isFullMonthName(int month, const QString& text) const;
    QString shownText(int part) const;
    // The text() position of a character offset in a part, and back.
    int positionOf(int part, int offset) const;
    int offsetOf(int part, int position) const;

    QList<DatePatternPiece> m_pieces;
    QList<Part> m_parts;
    QLocale m_locale;
    QDate m_minimum;
    QDate m_maximum;
    // The locale's digits 0 to 9 as the field shows them.
    std::array<QString, 10> m_digits;

    QDate m_date;
    State m_state = State::Complete;
    QString m_problem;
    bool m_edited = false;

    int m_current = 0;
    // Character offsets in the current part; a selection inside it runs between them.
    int m_anchor = 0;
    int m_caret = 0;
    // A selection over several whole parts, first to last; -1 when there is none.
    int m_selectedFirst = -1;
    int m_selectedLast = -1;
    // Set when the part before filled up and typing moved on to this one by itself, with nothing typed
    // since: Backspace then takes back the digit she typed last, rather than nothing in a part she has
    // not typed in.
    bool m_autoAdvanced = false;
    // Set when typing has just moved to this part by itself or by a separator, so that the rest of a
    // separator (". " is two characters) or a separator right after a completed part is not taken as a
    // wish to skip the part.
    bool m_justMoved = false;
};

} // namespace orvella
