#include "ui/DateTyping.h"

#include <algorithm>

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

// Month names compare without case and without the full stop some locales end an abbreviation with.
QString comparable(QString name)
{
    while (name.endsWith(u'.'))
        name.chop(1);
    return name.toCaseFolded();
}

bool hasLetters(const QString& typed)
{
    return !typed.isEmpty() && typed.front().isLetter();
}

} // namespace

DateTyping::DateTyping(const QString& pattern, const QLocale& locale, QDate minimum, QDate maximum)
    : m_pieces(splitDatePattern(pattern)), m_locale(locale), m_minimum(minimum), m_maximum(maximum)
{
    for (qsizetype i = 0; i < m_pieces.size(); ++i) {
        if (m_pieces[i].kind != Kind::Literal)
            m_parts.append(Part{i, State::Shown, {}});
    }
}

DatePatternPiece::Kind DateTyping::partKind(int part) const
{
    return m_pieces[m_parts[part].piece].kind;
}

void DateTyping::begin(QDate date, int part)
{
    m_active = !m_parts.isEmpty();
    m_date = date;
    m_year = date.year();
    m_month = date.month();
    m_day = date.day();
    m_current = std::clamp(part, 0, std::max(partCount() - 1, 0));
    m_justMoved = false;
    for (Part& p : m_parts) {
        p.state = State::Shown;
        p.typed.clear();
    }
}

void DateTyping::beginCleared(QDate date, int first, int last)
{
    begin(date, first);
    for (int i = std::max(first, 0); i <= last && i < partCount(); ++i)
        m_parts[i].state = State::Cleared;
}

void DateTyping::type(QChar c)
{
    if (!m_active)
        return;
    if (c.isDigit())
        typeDigit(c.digitValue());
    else if (c.isLetter())
        typeLetter(c);
    else if (c.isPunct() || c.isSymbol() || c.isSpace())
        typeSeparator();
}

void DateTyping::typeDigit(int digit)
{
    if (hasLetters(m_parts[m_current].typed)) {
        // A month name followed straight by the next part's digits.
        if (commit())
            advance();
        if (!m_active)
            return;
    }
    Part& part = m_parts[m_current];
    const Kind kind = partKind(m_current);
    if (part.state != State::Typing)
        part.typed.clear();
    part.state = State::Typing;
    part.typed += QChar(u'0' + digit);
    m_justMoved = false;

    const int value = part.typed.toInt();
    const bool complete =
        part.typed.size() >= maxDigits(kind) || (kind != Kind::Year && value * 10 > maxValue(kind));
    if (complete && commit())
        advance();
}

void DateTyping::typeLetter(QChar c)
{
    if (!namedMonth(m_current))
        return;
    Part& part = m_parts[m_current];
    const QString before = part.state == State::Typing ? part.typed : QString();
    if (!before.isEmpty() && !hasLetters(before))
        return;
    const QString candidate = before + c;
    const QList<int> months = monthsStartingWith(candidate);
    if (months.isEmpty())
        return;
    part.state = State::Typing;
    part.typed = candidate;
    m_justMoved = false;
    if (months.size() == 1 && isFullMonthName(months.front(), candidate) && commit())
        advance();
}

void DateTyping::typeSeparator()
{
    if (m_parts[m_current].state == State::Typing) {
        if (commit())
            advance();
        return;
    }
    if (!m_justMoved)
        advance();
}

bool DateTyping::commit()
{
    Part& part = m_parts[m_current];
    if (part.state != State::Typing)
        return true;
    const QString typed = part.typed;
    part.state = State::Shown;
    part.typed.clear();
    if (typed.isEmpty())
        return true;

    const Kind kind = partKind(m_current);
    const int value = hasLetters(typed) ? monthsStartingWith(typed).value(0) : typed.toInt();
    switch (kind) {
    case Kind::Day:
        if (value < 1 || value > 31)
            return false;
        m_day = value;
        break;
    case Kind::Month:
        if (value < 1 || value > 12)
            return false;
        m_month = value;
        break;
    case Kind::Year:
        if (value < m_minimum.year() || value > m_maximum.year())
            return false;
        m_year = value;
        break;
    case Kind::Literal:
        return true;
    }
    // Until the other parts are typed, the parts may name a day outside the range (3 December 1899,
    // on the way from 30 December 1899 to 3 September 2026): the field keeps its date meanwhile.
    const QDate typedDate = shownDate();
    if (typedDate >= m_minimum && typedDate <= m_maximum)
        m_date = typedDate;
    return true;
}

QDate DateTyping::shownDate() const
{
    const QDate first(m_year, m_month, 1);
    return {m_year, m_month, std::min(m_day, first.daysInMonth())};
}

void DateTyping::advance()
{
    m_justMoved = true;
    if (m_current + 1 < partCount())
        ++m_current;
    else
        finish();
}

void DateTyping::erase()
{
    if (!m_active)
        return;
    m_justMoved = false;
    Part& part = m_parts[m_current];
    switch (part.state) {
    case State::Typing:
        part.typed.chop(1);
        if (part.typed.isEmpty())
            part.state = State::Cleared;
        return;
    case State::Shown:
        part.state = State::Cleared;
        return;
    case State::Cleared:
        if (m_current > 0) {
            --m_current;
            m_parts[m_current].state = State::Cleared;
            m_parts[m_current].typed.clear();
        }
        return;
    }
}

void DateTyping::clear()
{
    if (!m_active)
        return;
    m_justMoved = false;
    m_parts[m_current].state = State::Cleared;
    m_parts[m_current].typed.clear();
}

void DateTyping::move(int step)
{
    if (!m_active)
        return;
    commit();
    m_justMoved = false;
    m_current = std::clamp(m_current + step, 0, partCount() - 1);
}

void DateTyping::finish()
{
    if (!m_active)
        return;
    commit();
    m_active = false;
    m_year = m_date.year();
    m_month = m_date.month();
    m_day = m_date.day();
    for (Part& part : m_parts) {
        part.state = State::Shown;
        part.typed.clear();
    }
}

bool DateTyping::namedMonth(int part) const
{
    return partKind(part) == Kind::Month && m_pieces[m_parts[part].piece].text.size() >= 3;
}

QList<int> DateTyping::monthsStartingWith(const QString& prefix) const
{
    const QString wanted = comparable(prefix);
    QList<int> months;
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

QString DateTyping::partText(int part) const
{
    const Part& p = m_parts[part];
    switch (p.state) {
    case State::Shown:
        return m_locale.toString(shownDate(), m_pieces[p.piece].text);
    case State::Cleared:
        return {};
    case State::Typing:
        break;
    }
    if (hasLetters(p.typed))
        return p.typed;
    QString shown;
    for (const QChar digit : p.typed)
        shown += m_locale.toString(digit.digitValue());
    return shown;
}

QString DateTyping::text() const
{
    QString out;
    int part = 0;
    for (const DatePatternPiece& piece : m_pieces) {
        if (piece.kind == Kind::Literal)
            out += piece.text;
        else
            out += partText(part++);
    }
    return out;
}

int DateTyping::partStart(int part) const
{
    int position = 0;
    int index = 0;
    for (const DatePatternPiece& piece : m_pieces) {
        if (piece.kind == Kind::Literal) {
            position += static_cast<int>(piece.text.size());
            continue;
        }
        if (index == part)
            return position;
        position += static_cast<int>(partText(index++).size());
    }
    return position;
}

int DateTyping::partLength(int part) const
{
    return static_cast<int>(partText(part).size());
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

bool DateTyping::showsValue(int part) const
{
    return m_parts[part].state == State::Shown;
}

} // namespace orvella
