#include "ui/DateEdit.h"

#include "core/ShortDate.h"
#include "ui/PlainText.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QChildEvent>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOption>
#include <QValidator>
#include <QWheelEvent>

#include <algorithm>

namespace orvella {

namespace {

// The mark of a text that is not a whole date: a frame and a tint of their own, whatever the desktop's
// colours, so the text on the tint stays readable.
const QColor kMarkFrame(192, 0, 0);
const QColor kMarkBackground(255, 236, 236);
const QColor kMarkText(128, 0, 0);

// The line edit's validator is the spin box's, which reads the text as a date and writes back what it
// makes of it ("2/30/2026" became "2/28/2026" as it was shown). The text is the typing's alone: this one
// takes every text as it is.
class TextAsItIs final : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString& /*input*/, int& /*position*/) const override { return Acceptable; }
};

} // namespace

DateEdit::DateEdit(double timeOfDay, const QLocale& locale, QWidget* parent)
    : QDateEdit(parent), m_timeOfDay(timeOfDay),
      m_typing(displayDatePattern(locale), locale, kFirstFieldDate, kLastFieldDate)
{
    setLocale(locale);
    setDisplayFormat(displayDatePattern(locale));
    // The calendar is made when it first pops up (see event): made with the fields, the two calendars
    // took a seventh of the window's start-up and over 1 MiB of its memory.
    setCalendarPopup(true);
    setDateRange(kFirstFieldDate, kLastFieldDate);
    setDate(kFirstFieldDate);
    // Not WheelFocus: a wheel turn over the field must not take focus and then change her date.
    setFocusPolicy(Qt::StrongFocus);
    // Every character comes as a key, so that it goes through the typing and never straight into the
    // text behind its back.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    lineEdit()->installEventFilter(this);
    lineEdit()->setValidator(new TextAsItIs(this));
    m_typing.show(date());
    // A date set by the program (navigation, start-up, the calendar, the arrows) replaces whatever was
    // typed.
    connect(this, &QDateTimeEdit::dateChanged, this, [this] {
        if (m_settingDate)
            return;
        m_typing.show(date());
        updateMark();
    });
}

DateEdit::~DateEdit() = default;

DateValue DateEdit::value() const
{
    return toDateValue(date(), m_timeOfDay);
}

void DateEdit::setDate(QDate date)
{
    QDateEdit::setDate(date);
    // An unchanged date sends no dateChanged, but the spin box has drawn its text over hers all the same.
    if (!m_settingDate && m_typing.edited()) {
        m_typing.show(this->date());
        showTypedText();
        updateMark();
    }
}

QString DateEdit::entryProblem() const
{
    switch (m_typing.state()) {
    case DateTyping::State::Complete:
        break;
    case DateTyping::State::Incomplete:
        return QStringLiteral("Incomplete date: %1.").arg(m_typing.problem());
    case DateTyping::State::Impossible:
        return QStringLiteral("Impossible date: %1.").arg(m_typing.problem());
    }
    return {};
}

void DateEdit::setNote(const QString& note)
{
    m_note = note;
    updateMark();
}

// ---- Keys ----

void DateEdit::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    if (isReadOnly()) {
        QDateEdit::keyPressEvent(event);
        return;
    }
    if ((key == Qt::Key_F4 && modifiers == Qt::NoModifier) ||
        (modifiers == Qt::AltModifier && (key == Qt::Key_Down || key == Qt::Key_Up))) {
        event->accept();
        openCalendar();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        finishTyping();
        event->ignore();
        emit returnPressed();
        return;
    }
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        // Moving on is done by focusNextPrevChild; the key has nothing more to do.
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        event->accept();
        pasteText(QClipboard::Clipboard);
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        event->accept();
        syncFromLineEdit();
        m_typing.selectAll();
        showTyping();
        return;
    }
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut)) {
        event->accept();
        syncFromLineEdit();
        lineEdit()->copy();
        if (event->matches(QKeySequence::Cut) && lineEdit()->hasSelectedText()) {
            m_typing.erase();
            showTyping();
        }
        return;
    }

    const Qt::KeyboardModifiers commands = modifiers & ~Qt::ShiftModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool arrow = key == Qt::Key_Left || key == Qt::Key_Right;
    const int forward = (key == Qt::Key_Right) != isRightToLeft() ? 1 : -1;
    if (commands == Qt::ControlModifier && arrow && !shift) {
        syncFromLineEdit();
        m_typing.move(forward);
        showTyping();
        event->accept();
        return;
    }
    if (commands != Qt::NoModifier) {
        // Other commands that would edit the text (Ctrl+Backspace, undo) go on to the window unused: the
        // text changes only through the typing.
        const bool step =
            key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
        if (!step || !holdsWholeDate()) {
            event->ignore();
            return;
        }
        prepareStep();
        QDateEdit::keyPressEvent(event);
        return;
    }

    switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        syncFromLineEdit();
        if (key == Qt::Key_Backspace)
            m_typing.erase();
        else
            m_typing.eraseForward();
        showTyping();
        event->accept();
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End: {
        if (shift && !m_typing.edited()) {
            QDateEdit::keyPressEvent(event);
            return;
        }
        syncFromLineEdit();
        const int end = static_cast<int>(m_typing.text().size());
        if (!shift && arrow) {
            m_typing.move(forward);
        } else {
            int to = key == Qt::Key_Home ? 0 : end;
            if (arrow)
                to = std::clamp(m_typing.cursorPosition() + (key == Qt::Key_Right ? 1 : -1), 0, end);
            if (shift)
                m_typing.select(m_typing.anchorPosition(), to);
            else
                m_typing.placeCaret(to);
        }
        showTyping();
        event->accept();
        return;
    }
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // A text that is no date has no date to step from.
        if (!holdsWholeDate()) {
            event->accept();
            return;
        }
        prepareStep();
        QDateEdit::keyPressEvent(event);
        return;
    default:
        break;
    }

    const QString text = event->text();
    if (text.size() == 1 && text.front().isPrint()) {
        syncFromLineEdit();
        m_typing.type(text.front());
        showTyping();
        event->accept();
        return;
    }
    // Nothing else that carries text reaches the line edit (a direction mark, a control character): the
    // text changes only through the typing. Esc and the like go on to the window.
    if (!text.isEmpty() || m_typing.edited()) {
        event->ignore();
        return;
    }
    QDateEdit::keyPressEvent(event);
}

void DateEdit::pasteText(QClipboard::Mode mode)
{
    const QString text = QGuiApplication::clipboard()->text(mode);
    if (isReadOnly() || text.isEmpty())
        return;
    syncFromLineEdit();
    m_typing.paste(text);
    showTyping();
}

// ---- Showing the typing ----

void DateEdit::syncFromLineEdit()
{
    QLineEdit* edit = lineEdit();
    // The spin box redraws its own text only when focus, showing, style or locale change, and the field
    // puts hers back then; any other time it is a date set by the program, which replaces hers.
    if (edit->text() != m_typing.text()) {
        m_typing.show(date());
        updateMark();
    }
    const int cursor = edit->cursorPosition();
    int anchor = cursor;
    if (edit->hasSelectedText()) {
        const int start = edit->selectionStart();
        anchor = cursor == start ? start + edit->selectionLength() : start;
    }
    if (edit->text() != m_shownText || anchor != m_shownAnchor || cursor != m_shownCursor)
        m_typing.select(anchor, cursor);
}

void DateEdit::showTyping()
{
    if (m_typing.date() != date()) {
        const QScopedValueRollback fromTyping(m_settingDate, true);
        setDate(m_typing.date());
    }
    showTypedText();
    updateMark();
}

void DateEdit::showTypedText()
{
    QLineEdit* edit = lineEdit();
    const QString text = m_typing.text();
    const int anchor = m_typing.anchorPosition();
    const int cursor = m_typing.cursorPosition();
    {
        // The spin box must not read a half-typed text back as a date: it only ever gets whole dates.
        const QSignalBlocker blocker(edit);
        if (edit->text() != text)
            edit->setText(text);
        if (anchor == cursor)
            edit->setCursorPosition(cursor);
        else
            edit->setSelection(anchor, cursor - anchor);
    }
    m_shownText = text;
    m_shownAnchor = anchor;
    m_shownCursor = cursor;
}

void DateEdit::finishTyping()
{
    if (!m_typing.edited())
        return;
    m_typing.finish();
    showTyping();
}

void DateEdit::prepareStep()
{
    syncFromLineEdit();
    finishTyping();
    // The spin box steps the part she is in, which it knows only from its own selection.
    m_typing.selectPart(m_typing.currentPart());
    setSelectedSection(sectionOf(m_typing.currentPart()));
    showTypedText();
}

void DateEdit::updateMark()
{
    const bool whole = holdsWholeDate();
    const QString problem = entryProblem();
    const QString description = whole ? m_note : problem;
    if (toolTip() != plainToolTip(description))
        setToolTip(plainToolTip(description));
    if (accessibleDescription() != description)
        setAccessibleDescription(description);
    const bool wasWhole = m_markedState == DateTyping::State::Complete;
    if (whole == wasWhole && problem == m_markedProblem)
        return;
    if (!whole && wasWhole) {
        m_normalPalette = palette();
        QPalette marked = m_normalPalette;
        marked.setColor(QPalette::Base, kMarkBackground);
        marked.setColor(QPalette::Text, kMarkText);
        setPalette(marked);
    } else if (whole && !wasWhole) {
        setPalette(m_normalPalette);
    }
    m_markedState = m_typing.state();
    m_markedProblem = problem;
    update();
    emit entryChanged();
}

void DateEdit::paintEvent(QPaintEvent* event)
{
    QDateEdit::paintEvent(event);
    if (holdsWholeDate())
        return;
    QPainter painter(this);
    painter.setPen(QPen(kMarkFrame, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

QDateTimeEdit::Section DateEdit::sectionOf(int part) const
{
    if (part < 0 || part >= m_typing.partCount())
        return NoSection;
    switch (m_typing.partKind(part)) {
    case DatePatternPiece::Kind::Day:
        return DaySection;
    case DatePatternPiece::Kind::Month:
        return MonthSection;
    case DatePatternPiece::Kind::Year:
        return YearSection;
    default:
        break;
    }
    return NoSection;
}

// ---- Focus, the mouse and the spin box's own redraws ----

bool DateEdit::event(QEvent* event)
{
    // The calendar pop-up is a child of the field, polished before it first shows.
    if (event->type() == QEvent::ChildPolished) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        auto* calendar = qobject_cast<QCalendarWidget*>(child);
        if (!calendar && child)
            calendar = child->findChild<QCalendarWidget*>();
        // The calendar's own typed entry reads digits its own way (typing "3 Sep 2026" into it gave
        // 30 December 1899): in the calendar she picks a day, and types in the field.
        if (calendar) {
            calendar->setDateEditEnabled(false);
            watchCalendar(child);
        }
    }
    const bool handled = QDateEdit::event(event);
    if (event->type() == QEvent::LocaleChange && m_typing.edited())
        showTypedText();
    return handled;
}

void DateEdit::focusInEvent(QFocusEvent* event)
{
    QDateEdit::focusInEvent(event);
    if (!m_typing.edited())
        return;
    if (event->reason() == Qt::TabFocusReason)
        m_typing.selectPart(isRightToLeft() ? m_typing.partCount() - 1 : 0);
    else if (event->reason() == Qt::BacktabFocusReason)
        m_typing.selectPart(isRightToLeft() ? 0 : m_typing.partCount() - 1);
    showTypedText();
}

void DateEdit::focusOutEvent(QFocusEvent* event)
{
    finishTyping();
    QDateEdit::focusOutEvent(event);
    if (m_typing.edited())
        showTypedText();
}

void DateEdit::showEvent(QShowEvent* event)
{
    QDateEdit::showEvent(event);
    if (m_typing.edited())
        showTypedText();
}

void DateEdit::changeEvent(QEvent* event)
{
    QDateEdit::changeEvent(event);
    if (m_typing.edited())
        showTypedText();
}

void DateEdit::wheelEvent(QWheelEvent* event)
{
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    event->accept();
    if (!holdsWholeDate())
        return;
    prepareStep();
    QDateEdit::wheelEvent(event);
}

bool DateEdit::focusNextPrevChild(bool next)
{
    if (!hasFocus())
        return QDateEdit::focusNextPrevChild(next);
    syncFromLineEdit();
    if (!m_typing.edited()) {
        // The spin box goes on from the part she is in.
        setSelectedSection(sectionOf(m_typing.currentPart()));
        return QDateEdit::focusNextPrevChild(next);
    }
    // Tab goes from part to part, as it does through the field's sections, and then on.
    const int part = m_typing.currentPart() + (next != isRightToLeft() ? 1 : -1);
    if (part >= 0 && part < m_typing.partCount()) {
        m_typing.selectPart(part);
        showTypedText();
        return false;
    }
    // On from the last part: past the spin box, whose sections are not the parts she typed.
    return QWidget::focusNextPrevChild(next); // NOLINT(bugprone-parent-virtual-call)
}

void DateEdit::contextMenuEvent(QContextMenuEvent* event)
{
    syncFromLineEdit();
    const bool selected = lineEdit()->hasSelectedText();
    const bool editable = !isReadOnly();
    QMenu menu(this);
    QAction* cut = menu.addAction(QStringLiteral("Cu&t"));
    cut->setEnabled(editable && selected);
    QAction* copy = menu.addAction(QStringLiteral("&Copy"));
    copy->setEnabled(selected);
    QAction* paste = menu.addAction(QStringLiteral("&Paste"));
    paste->setEnabled(editable && !QGuiApplication::clipboard()->text().isEmpty());
    QAction* remove = menu.addAction(QStringLiteral("Delete"));
    remove->setEnabled(editable && selected);
    menu.addSeparator();
    QAction* all = menu.addAction(QStringLiteral("&Select All"));
    menu.addSeparator();
    QAction* up = menu.addAction(QStringLiteral("&Step up"));
    QAction* down = menu.addAction(QStringLiteral("Step &down"));
    up->setEnabled(editable && holdsWholeDate() && (stepEnabled() & StepUpEnabled));
    down->setEnabled(editable && holdsWholeDate() && (stepEnabled() & StepDownEnabled));

    const QPointer<DateEdit> alive(this);
    const QAction* chosen = menu.exec(event->globalPos());
    event->accept();
    if (!alive || chosen == nullptr)
        return;
    if (chosen == cut || chosen == copy)
        lineEdit()->copy();
    if (chosen == cut || chosen == remove) {
        m_typing.erase();
        showTyping();
    } else if (chosen == paste) {
        pasteText(QClipboard::Clipboard);
    } else if (chosen == all) {
        m_typing.selectAll();
        showTyping();
    } else if (chosen == up || chosen == down) {
        prepareStep();
        stepBy(chosen == up ? 1 : -1);
    }
}

bool DateEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit() && handleLineEditMouse(event))
        return true;
    if (watched == m_calendarPopup) {
        switch (event->type()) {
        case QEvent::Show:
            m_dateBeforeCalendar = date();
            m_calendarDismissed = false;
            m_calendarSilence = std::make_unique<QSignalBlocker>(this);
            break;
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel))
                m_calendarDismissed = true;
            break;
        case QEvent::MouseButtonPress: {
            const auto* press = static_cast<QMouseEvent*>(event);
            if (!static_cast<QWidget*>(watched)->rect().contains(press->position().toPoint()))
                m_calendarDismissed = true;
            break;
        }
        case QEvent::Hide:
            calendarClosed();
            break;
        default:
            break;
        }
    }
    return QDateEdit::eventFilter(watched, event);
}

bool DateEdit::handleLineEditMouse(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // The middle button pastes the selection, as everywhere on the desktop, through the typing.
    if (mouse->button() == Qt::MiddleButton) {
        if (type == QEvent::MouseButtonRelease && QGuiApplication::clipboard()->supportsSelection())
            pasteText(QClipboard::Selection);
        return true;
    }
    // A whole date is the spin box's to click into; a text she is typing is the typing's.
    if (!m_typing.edited() || isReadOnly())
        return false;
    if (type == QEvent::MouseMove && !(mouse->buttons() & Qt::LeftButton))
        return false;
    if (type != QEvent::MouseMove && mouse->button() != Qt::LeftButton)
        return false;
    const QPoint at = mouse->position().toPoint();
    const int position = lineEdit()->cursorPositionAt(at);
    switch (type) {
    case QEvent::MouseButtonPress:
        if (m_sinceDoubleClick.isValid() &&
            m_sinceDoubleClick.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval() &&
            (at - m_doubleClickAt).manhattanLength() < QApplication::startDragDistance()) {
            m_typing.selectAll();
        } else if (mouse->modifiers() & Qt::ShiftModifier) {
            m_typing.select(m_typing.anchorPosition(), position);
        } else {
            m_typing.placeCaret(position);
            m_dragAnchor = position;
        }
        m_sinceDoubleClick.invalidate();
        if (!hasFocus())
            setFocus(Qt::MouseFocusReason);
        break;
    case QEvent::MouseMove:
        m_typing.select(m_dragAnchor, position);
        break;
    case QEvent::MouseButtonDblClick:
        m_typing.selectPart(m_typing.partAt(position));
        m_sinceDoubleClick.start();
        m_doubleClickAt = at;
        break;
    default:
        return true;
    }
    showTypedText();
    return true;
}

// ---- The calendar ----

void DateEdit::openCalendar()
{
    if (!calendarPopup() || isReadOnly() || !isEnabled())
        return;
    // The spin box opens its calendar from a press on its button, and from nothing else.
    QStyleOptionComboBox option;
    option.initFrom(this);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    const QRectF button =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
    QMouseEvent press(QEvent::MouseButtonPress, button.center(), mapToGlobal(button.center()), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QDateEdit::mousePressEvent(&press);
}

void DateEdit::watchCalendar(QObject* popup)
{
    // The pop-up itself, a window of its own, not the calendar inside it.
    QObject* window = popup;
    while (window && !(window->isWidgetType() && static_cast<QWidget*>(window)->isWindow()))
        window = window->parent();
    if (window == nullptr || window == m_calendarPopup || window == this->window())
        return;
    m_calendarPopup = window;
    window->installEventFilter(this);
}

void DateEdit::calendarClosed()
{
    m_calendarSilence.reset();
    if (m_calendarDismissed) {
        // Browsing the calendar moved the date with it: the date she had comes back, and so does
        // whatever she had typed.
        if (date() != m_dateBeforeCalendar) {
            const QScopedValueRollback fromCalendar(m_settingDate, true);
            const QSignalBlocker silence(this);
            setDate(m_dateBeforeCalendar);
        }
        if (m_typing.edited())
            showTypedText();
        return;
    }
    // She picked a day: it replaces whatever was typed, selected so that typing replaces it in turn.
    m_typing.show(date());
    m_typing.selectAll();
    showTyping();
    if (date() != m_dateBeforeCalendar) {
        emit dateChanged(date());
        emit dateTimeChanged(dateTime());
    }
}

} // namespace orvella
