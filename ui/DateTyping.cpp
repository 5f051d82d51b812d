#include "ui/DateTyping.h"

#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace orvella {

namespace {

using Kind = DatePatternPiece::Kind;

int maxDigits(Kind kind)
{
    return kind == Kind::Year ? 4 : 2;
}

int maxValue(Kind kind)
{
    switch (kind) {
    case Kind::Day:
        return 31;
    case Kind::Month:
        return 12;
    default:
        return 9999;
    }
}

QString partName(Kind kind)
{
    switch (kind) {
    case Kind::Day:
        return QStringLiteral("day");
    case Kind::Month:
        return QStringLiteral("month");
    default:
        return QStringLiteral("year");
    }
}

bool isPart(Kind kind)
{
    return kind == Kind::Day || kind == Kind::Month || kind == Kind::Year;
}

// Month names compare without case and without the full stop some locales end an abbreviation with.
QString comparable(QString name)
{
    while (name.endsWith(u'.'))
        name.chop(1);
    return name.toCaseFolded();
}

bool hasLetters(const QString& typed)
{
    return !typed.isEmpty() && !typed.front().isDigit();
}

int numberOf(const QString& digits)
{
    int value = 0;
    for (const QChar digit : digits)
        value = value * 10 + digit.digitValue();
    return value;
}

// The dates her words name are English, whatever the field's language.
QString englishDate(QDate date)
{
    return QLocale::c().toString(date, QStringLiteral("d MMMM yyyy"));
}

} // namespace

DateTyping::DateTyping(const QString& pattern, const QLocale& locale, QDate minimum, QDate maximum)
    : m_pieces(splitDatePattern(pattern)), m_locale(locale), m_minimum(minimum), m_maximum(maximum),
      m_date(minimum)
{
    for (qsizetype i = 0; i < m_pieces.size(); ++i) {
        if (isPart(m_pieces[i].kind))
            m_parts.append(Part{i, {}});
    }
    for (int digit = 0; digit < 10; ++digit)
        m_digits[static_cast<std::size_t>(digit)] = m_locale.toString(digit);
    show(minimum);
}

DatePatternPiece::Kind DateTyping::partKind(int part) const
{
    return pieceOf(part).kind;
}

void DateTyping::show(QDate date)
{
    m_date = date;
    for (Part& part : m_parts) {
        const DatePatternPiece& piece = m_pieces[part.piece];
        // Numbers are kept in ASCII digits and shown in the locale's; names as the locale writes them.
        part.typed = piece.isNamedMonth() ? m_locale.toString(date, piece.source)
                                          : QLocale::c().toString(date, piece.source);
    }
    m_state = State::Complete;
    m_problem.clear();
    m_edited = false;
    m_current = 0;
    m_anchor = m_caret = 0;
    m_selectedFirst = m_selectedLast = -1;
    m_justMoved = false;
    m_autoAdvanced = false;
}

// ---- Where she is ----

void DateTyping::placeCaret(int position)
{
    if (m_parts.isEmpty())
        return;
    m_autoAdvanced = false;
    m_selectedFirst = m_selectedLast = -1;
    m_current = partAt(position);
    m_anchor = m_caret = offsetOf(m_current, position);
    m_justMoved = false;
}

void DateTyping::select(int anchor, int position)
{
    if (m_parts.isEmpty())
        return;
    m_autoAdvanced = false;
    const int from = std::min(anchor, position);
    const int to = std::max(anchor, position);
    if (from == to) {
        placeCaret(position);
        return;
    }
    int first = partAt(from);
    // A selection that starts in the literal after a part begins with the next part.
    if (from >= partStart(first) + partLength(first) && first + 1 < partCount())
        ++first;
    const int last = partAt(to - 1);
    m_justMoved = false;
    if (first >= last) {
        m_selectedFirst = m_selectedLast = -1;
        m_current = last;
        m_anchor = offsetOf(last, anchor);
        m_caret = offsetOf(last, position);
        return;
    }
    m_selectedFirst = first;
    m_selectedLast = last;
    m_current = first;
    m_anchor = m_caret = 0;
}

void DateTyping::selectPart(int part)
{
    if (m_parts.isEmpty())
        return;
    m_selectedFirst = m_selectedLast = -1;
    m_current = std::clamp(part, 0, partCount() - 1);
    m_anchor = 0;
    m_caret = static_cast<int>(m_parts[m_current].typed.size());
}

void DateTyping::selectAll()
{
    m_autoAdvanced = false;
    m_justMoved = false;
    if (partCount() < 2) {
        selectPart(0);
        return;
    }
    m_selectedFirst = 0;
    m_selectedLast = partCount() - 1;
    m_current = 0;
    m_anchor = m_caret = 0;
}

// ---- Keys ----

void DateTyping::type(QChar c)
{
    if (m_parts.isEmpty())
        return;
    m_autoAdvanced = false;
    if (c.isDigit())
        typeDigit(c);
    else if (c.isLetter())
        typeLetter(c);
    else if (c.isPrint())
        typeSeparator();
}

void DateTyping::typeDigit(QChar digit)
{
    removeSelection();
    if (hasLetters(m_parts[m_current].typed)) {
        // A month name followed straight by the next part's digits goes on in that part.
        const bool named = monthsStartingWith(m_parts[m_current].typed).size() == 1;
        if (named && m_caret == m_parts[m_current].typed.size() && m_current + 1 < partCount()) {
            selectPart(m_current + 1);
            removeSelection();
        } else {
            m_parts[m_current].typed.clear();
            m_caret = 0;
        }
    }
    // A part with no room at the caret starts afresh: a full one, or one at whose end no digit could
    // follow ("3" for a month).
    Part& part = m_parts[m_current];
    if (isFull(m_current) || (m_caret == part.typed.size() && isComplete(m_current))) {
        part.typed.clear();
        m_caret = 0;
    }
    part.typed.insert(m_caret, QChar(u'0' + digit.digitValue()));
    m_anchor = ++m_caret;
    m_justMoved = false;
    m_edited = true;
    advanceIfComplete();
    evaluate();
    finishIfDone();
}

void DateTyping::typeLetter(QChar letter)
{
    const int target = m_selectedFirst >= 0 ? m_selectedFirst : m_current;
    if (!pieceOf(target).isNamedMonth())
        return;
    // Over several parts, the letter starts the part afresh.
    const bool afresh = m_selectedFirst >= 0;
    const QString typed = afresh ? QString() : m_parts[target].typed;
    const int from = afresh ? 0 : std::min(m_anchor, m_caret);
    const int to = afresh ? 0 : std::max(m_anchor, m_caret);
    // The letter goes in at the caret, or over the selection; where that begins no month, or where the part
    // holds digits, it starts the name afresh.
    QString candidate = letter;
    int caret = 1;
    if (typed.isEmpty() || hasLetters(typed)) {
        const QString edited = typed.left(from) + letter + typed.mid(to);
        if (!monthsStartingWith(edited).isEmpty()) {
            candidate = edited;
            caret = from + 1;
        }
    }
    // A letter that begins no month name is not taken.
    if (monthsStartingWith(candidate).isEmpty())
        return;

    removeSelection();
    m_current = target;
    m_parts[target].typed = candidate;
    m_anchor = m_caret = caret;
    m_justMoved = false;
    m_edited = true;
    const QList<int> months = monthsStartingWith(candidate);
    if (months.size() == 1 && isFullMonthName(months.front(), candidate) && m_caret == candidate.size() &&
        m_current + 1 < partCount()) {
        selectPart(m_current + 1);
        m_justMoved = true;
        m_autoAdvanced = true;
    }
    evaluate();
    if (months.size() == 1 && isFullMonthName(months.front(), candidate))
        finishIfDone();
}

void DateTyping::typeSeparator()
{
    if (m_selectedFirst >= 0 || m_justMoved || m_current + 1 >= partCount())
        return;
    selectPart(m_current + 1);
    m_justMoved = true;
}

void DateTyping::erase()
{
    if (m_parts.isEmpty())
        return;
    if (std::exchange(m_autoAdvanced, false) && m_current > 0) {
        --m_current;
        m_anchor = m_caret = static_cast<int>(m_parts[m_current].typed.size());
    }
    m_justMoved = false;
    if (!removeSelection()) {
        if (m_caret == 0)
            return;
        m_parts[m_current].typed.remove(--m_caret, 1);
        m_anchor = m_caret;
    }
    m_edited = true;
    evaluate();
}

void DateTyping::eraseForward()
{
    if (m_parts.isEmpty())
        return;
    m_autoAdvanced = false;
    m_justMoved = false;
    if (!removeSelection()) {
        if (m_caret >= m_parts[m_current].typed.size())
            return;
        m_parts[m_current].typed.remove(m_caret, 1);
    }
    m_edited = true;
    evaluate();
}

void DateTyping::move(int step)
{
    if (m_parts.isEmpty())
        return;
    m_autoAdvanced = false;
    const int from = m_selectedFirst < 0 ? m_current + step : (step > 0 ? m_selectedLast : m_selectedFirst);
    selectPart(from);
    m_justMoved = false;
}

void DateTyping::paste(const QString& text)
{
    const QString pasted = text.trimmed();
    if (pasted.isEmpty() || m_parts.isEmpty())
        return;
    // Anything between the digits and letters means a date of several parts: it replaces the field.
    if (std::any_of(pasted.begin(), pasted.end(), [](QChar c) { return !c.isLetterOrNumber(); }))
        selectAll();
    // One change, as a key is: a date the first characters named on the way is not the field's date.
    const QDate before = m_date;
    for (const QChar c : pasted)
        type(c.isSpace() ? QChar(u' ') : c);
    if (m_state != State::Complete)
        m_date = before;
}

void DateTyping::finish()
{
    if (m_parts.isEmpty())
        return;
    m_autoAdvanced = false;
    const int current = m_current;
    m_selectedFirst = m_selectedLast = -1;
    m_anchor = m_caret;
    m_justMoved = false;
    if (m_state != State::Complete)
        return;
    show(m_date);
    m_current = current;
}

bool DateTyping::removeSelection()
{
    if (m_selectedFirst >= 0) {
        clearParts(m_selectedFirst, m_selectedLast);
        m_current = m_selectedFirst;
        m_selectedFirst = m_selectedLast = -1;
        m_anchor = m_caret = 0;
        return true;
    }
    if (m_anchor == m_caret)
        return false;
    const int from = std::min(m_anchor, m_caret);
    m_parts[m_current].typed.remove(from, std::abs(m_caret - m_anchor));
    m_anchor = m_caret = from;
    return true;
}

void DateTyping::clearParts(int first, int last)
{
    for (int part = first; part <= last; ++part)
        m_parts[part].typed.clear();
}

bool DateTyping::isFull(int part) const
{
    const QString& typed = m_parts[part].typed;
    return !hasLetters(typed) && typed.size() >= maxDigits(partKind(part));
}

bool DateTyping::isComplete(int part) const
{
    const QString& typed = m_parts[part].typed;
    if (typed.isEmpty() || hasLetters(typed))
        return false;
    const Kind kind = partKind(part);
    // Complete when no other digit could follow: 4 for the day or month goes no further than "4".
    return isFull(part) || (kind != Kind::Year && numberOf(typed) * 10 > maxValue(kind));
}

void DateTyping::advanceIfComplete()
{
    if (m_caret == m_parts[m_current].typed.size() && isComplete(m_current) && m_current + 1 < partCount()) {
        selectPart(m_current + 1);
        m_justMoved = true;
        m_autoAdvanced = true;
    }
}

void DateTyping::finishIfDone()
{
    const int last = partCount() - 1;
    const QString& typed = m_parts[last].typed;
    const bool lastComplete = hasLetters(typed) ? valueOf(last).state == State::Complete : isComplete(last);
    if (m_current != last || m_caret != typed.size() || !lastComplete || m_state != State::Complete)
        return;
    finish();
    selectPart(last);
}

// ---- What the parts name ----

DateTyping::PartValue DateTyping::valueOf(int part) const
{
    const QString& typed = m_parts[part].typed;
    const Kind kind = partKind(part);
    if (typed.isEmpty())
        return {State::Incomplete, 0, QStringLiteral("the %1 is missing").arg(partName(kind))};
    if (hasLetters(typed)) {
        const QList<int> months = monthsStartingWith(typed);
        if (months.isEmpty())
            return {State::Impossible, 0, QStringLiteral("no month is called \u201c%1\u201d").arg(typed)};
        if (months.size() > 1) {
            QStringList names;
            for (const int month : months)
                names << QLocale::c().monthName(month);
            return {
                State::Incomplete, 0,
                QStringLiteral("\u201c%1\u201d could be %2").arg(typed, names.join(QStringLiteral(" or ")))};
        }
        return {State::Complete, months.front(), {}};
    }
    const int value = numberOf(typed);
    switch (kind) {
    case Kind::Day:
        if (value < 1 || value > 31)
            return {State::Impossible, value, QStringLiteral("there is no day %1").arg(value)};
        break;
    case Kind::Month:
        if (value < 1 || value > 12)
            return {State::Impossible, value, QStringLiteral("there is no month %1").arg(value)};
        break;
    default:
        if (typed.size() < maxDigits(kind))
            return {State::Incomplete, value, QStringLiteral("the year needs four digits")};
        if (value < m_minimum.year() || value > m_maximum.year()) {
            return {
                State::Impossible, value,
                QStringLiteral("the year must be from %1 to %2").arg(m_minimum.year()).arg(m_maximum.year())};
        }
        break;
    }
    return {State::Complete, value, {}};
}

void DateTyping::evaluate()
{
    int day = m_date.day();
    int month = m_date.month();
    int year = m_date.year();
    QString impossible;
    QString incomplete;
    for (int part = 0; part < partCount(); ++part) {
        const PartValue value = valueOf(part);
        if (value.state == State::Impossible && impossible.isEmpty())
            impossible = value.problem;
        else if (value.state == State::Incomplete && incomplete.isEmpty())
            incomplete = value.problem;
        if (value.state != State::Complete)
            continue;
        switch (partKind(part)) {
        case Kind::Day:
            day = value.value;
            break;
        case Kind::Month:
            month = value.value;
            break;
        default:
            year = value.value;
            break;
        }
    }
    if (!impossible.isEmpty()) {
        m_state = State::Impossible;
        m_problem = impossible;
        return;
    }
    if (!incomplete.isEmpty()) {
        m_state = State::Incomplete;
        m_problem = incomplete;
        return;
    }
    const QDate date(year, month, day);
    m_state = State::Impossible;
    if (!date.isValid()) {
        const QDate first(year, month, 1);
        m_problem = QStringLiteral("%1 %2 has %3 days")
                        .arg(QLocale::c().monthName(month))
                        .arg(year)
                        .arg(first.daysInMonth());
    } else if (date < m_minimum) {
        m_problem = QStringLiteral("the earliest date is %1").arg(englishDate(m_minimum));
    } else if (date > m_maximum) {
        m_problem = QStringLiteral("the latest date is %1").arg(englishDate(m_maximum));
    } else {
        m_state = State::Complete;
        m_problem.clear();
        m_date = date;
    }
}

QList<int> DateTyping::monthsStartingWith(const QString& prefix) const
{
    const QString wanted = comparable(prefix);
    QList<int> months;
    if (wanted.isEmpty())
        return months;
    for (int month = 1; month <= 12; ++month) {
        for (const auto format : {QLocale::LongFormat, QLocale::ShortFormat}) {
            if (comparable(m_locale.monthName(month, format)).startsWith(wanted) ||
                comparable(m_locale.standaloneMonthName(month, format)).startsWith(wanted)) {
                months.append(month);
                break;
            }
        }
    }
    return months;
}

bool DateTyping::isFullMonthName(int month, const QString& text) const
{
    const QString wanted = comparable(text);
    for (const auto format : {QLocale::LongFormat, QLocale::ShortFormat}) {
        if (comparable(m_locale.monthName(month, format)) == wanted ||
            comparable(m_locale.standaloneMonthName(month, format)) == wanted)
            return true;
    }
    return false;
}

// ---- Text and positions ----

QString DateTyping::shownText(int part) const
{
    QString shown;
    for (const QChar c : m_parts[part].typed) {
        if (c.isDigit())
            shown += m_digits[static_cast<std::size_t>(c.digitValue())];
        else
            shown += c;
    }
    return shown;
}

QString DateTyping::text() const
{
    QString out;
    int part = 0;
    for (const DatePatternPiece& piece : m_pieces) {
        if (piece.kind == Kind::Literal)
            out += piece.text;
        else if (isPart(piece.kind))
            out += shownText(part++);
        else
            out += m_locale.toString(m_date, piece.source);
    }
    return out;
}

int DateTyping::partStart(int part) const
{
    int position = 0;
    int index = 0;
    for (const DatePatternPiece& piece : m_pieces) {
        if (isPart(piece.kind)) {
            if (index == part)
                return position;
            position += static_cast<int>(shownText(index++).size());
        } else if (piece.kind == Kind::Literal) {
            position += static_cast<int>(piece.text.size());
        } else {
            position += static_cast<int>(m_locale.toString(m_date, piece.source).size());
        }
    }
    return position;
}

int DateTyping::partLength(int part) const
{
    return static_cast<int>(shownText(part).size());
}

int DateTyping::partAt(int position) const
{
    int found = 0;
    for (int part = 0; part < partCount(); ++part) {
        if (partStart(part) <= position)
            found = part;
    }
    return found;
}

int DateTyping::positionOf(int part, int offset) const
{
    int position = partStart(part);
    const QString& typed = m_parts[part].typed;
    for (int i = 0; i < offset && i < typed.size(); ++i)
        position += typed[i].isDigit()
                        ? static_cast<int>(m_digits[static_cast<std::size_t>(typed[i].digitValue())].size())
                        : 1;
    return position;
}

int DateTyping::offsetOf(int part, int position) const
{
    const QString& typed = m_parts[part].typed;
    int offset = 0;
    while (offset < typed.size() && positionOf(part, offset + 1) <= position)
        ++offset;
    return offset;
}

int DateTyping::anchorPosition() const
{
    if (m_parts.isEmpty())
        return 0;
    if (m_selectedFirst >= 0)
        return m_selectedFirst == 0 ? 0 : partStart(m_selectedFirst);
    return positionOf(m_current, m_anchor);
}

int DateTyping::cursorPosition() const
{
    if (m_parts.isEmpty())
        return 0;
    if (m_selectedFirst >= 0) {
        return m_selectedLast == partCount() - 1 ? static_cast<int>(text().size())
                                                 : partStart(m_selectedLast) + partLength(m_selectedLast);
    }
    return positionOf(m_current, m_caret);
}

} // namespace orvella
