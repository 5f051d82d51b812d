#include "ui/DateEdit.h"

#include "ui/DatePattern.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QWheelEvent>

namespace orvella {

DateEdit::DateEdit(double timeOfDay, const QLocale& locale, QWidget* parent)
    : QDateEdit(parent), m_timeOfDay(timeOfDay),
      m_typing(displayDatePattern(locale), locale, kFirstFieldDate, kLastFieldDate)
{
    setLocale(locale);
    setDisplayFormat(displayDatePattern(locale));
    setCalendarPopup(true);
    // The calendar's own typed entry reads digits its own way (typing "3 Sep 2026" into it gave
    // 30 December 1899): in the calendar she picks a day, and types in the field.
    calendarWidget()->setDateEditEnabled(false);
    setDateRange(kFirstFieldDate, kLastFieldDate);
    setDate(kFirstFieldDate);
    // Not WheelFocus: a wheel turn over the field must not take focus and then change her date.
    setFocusPolicy(Qt::StrongFocus);
    lineEdit()->installEventFilter(this);
    // A date set by the program (navigation, start-up, the calendar) replaces whatever was half typed.
    connect(this, &QDateTimeEdit::dateChanged, this, [this] {
        if (!m_settingDate && m_typing.active()) {
            m_typing.finish();
            showOwnText();
        }
    });
}

DateValue DateEdit::value() const
{
    return toDateValue(date(), m_timeOfDay);
}

void DateEdit::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers commands =
        event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier | Qt::GroupSwitchModifier);
    if (isReadOnly() || commands != Qt::NoModifier) {
        endTyping();
        QDateEdit::keyPressEvent(event);
        return;
    }

    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const QString text = event->text();
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        // A selection of several parts is cleared by beginning; the key has nothing more to do.
        if (!beginTyping()) {
            if (event->key() == Qt::Key_Backspace)
                m_typing.erase();
            else
                m_typing.clear();
        }
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (shift) {
            endTyping();
            QDateEdit::keyPressEvent(event);
            return;
        }
        beginTyping();
        m_typing.move((event->key() == Qt::Key_Right) != isRightToLeft() ? 1 : -1);
        break;
    default:
        if (text.size() != 1 || !text.front().isPrint()) {
            endTyping();
            QDateEdit::keyPressEvent(event);
            return;
        }
        beginTyping();
        m_typing.type(text.front());
        break;
    }
    event->accept();
    showTyping();
}

bool DateEdit::beginTyping()
{
    if (m_typing.active())
        return false;
    // Positions are read on the field's own text, which is what typing shows before anything is typed.
    m_typing.begin(date(), 0);
    const QLineEdit* edit = lineEdit();
    if (edit->hasSelectedText()) {
        const int first = m_typing.partAt(edit->selectionStart());
        const int last = m_typing.partAt(edit->selectionEnd() - 1);
        if (last > first) {
            m_typing.beginCleared(date(), first, last);
            return true;
        }
        m_typing.begin(date(), first);
        return false;
    }
    m_typing.begin(date(), m_typing.partAt(edit->cursorPosition()));
    return false;
}

void DateEdit::showTyping()
{
    if (m_typing.date() != date()) {
        m_settingDate = true;
        setDate(m_typing.date());
        m_settingDate = false;
    }
    if (!m_typing.active()) {
        showOwnText();
        setSelectedSection(sectionOf(m_typing.currentPart()));
        return;
    }
    QLineEdit* edit = lineEdit();
    // The spin box must not read a half-typed text back as a date: it only ever gets whole dates.
    const QSignalBlocker blocker(edit);
    edit->setText(m_typing.text());
    const int part = m_typing.currentPart();
    const int start = m_typing.partStart(part);
    const int length = m_typing.partLength(part);
    if (m_typing.showsValue(part))
        edit->setSelection(start, length);
    else
        edit->setCursorPosition(start + length);
}

void DateEdit::endTyping()
{
    if (!m_typing.active())
        return;
    m_typing.finish();
    showTyping();
}

void DateEdit::showOwnText()
{
    const QString own = textFromDateTime(dateTime());
    QLineEdit* edit = lineEdit();
    if (edit->text() != own) {
        const QSignalBlocker blocker(edit);
        edit->setText(own);
    }
}

QDateTimeEdit::Section DateEdit::sectionOf(int part) const
{
    switch (m_typing.partKind(part)) {
    case DatePatternPiece::Kind::Day:
        return DaySection;
    case DatePatternPiece::Kind::Month:
        return MonthSection;
    case DatePatternPiece::Kind::Year:
        return YearSection;
    case DatePatternPiece::Kind::Literal:
        break;
    }
    return NoSection;
}

void DateEdit::focusOutEvent(QFocusEvent* event)
{
    endTyping();
    QDateEdit::focusOutEvent(event);
}

void DateEdit::mousePressEvent(QMouseEvent* event)
{
    endTyping();
    QDateEdit::mousePressEvent(event);
}

void DateEdit::wheelEvent(QWheelEvent* event)
{
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    endTyping();
    QDateEdit::wheelEvent(event);
}

bool DateEdit::focusNextPrevChild(bool next)
{
    endTyping();
    return QDateEdit::focusNextPrevChild(next);
}

bool DateEdit::eventFilter(QObject* watched, QEvent* event)
{
    // A click into the text ends typing first, so that it lands on the text of a whole date.
    if (watched == lineEdit() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick))
        endTyping();
    return QDateEdit::eventFilter(watched, event);
}

} // namespace orvella
