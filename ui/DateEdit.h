#pragma once

#include "core/DateValue.h"
#include "ui/DateTyping.h"

#include <QClipboard>
#include <QDate>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLocale>
#include <QPalette>
#include <QPoint>

#include <memory>

class QSignalBlocker;

namespace orvella {

// A date field that carries its own time of day for the whole run: the user and the program change
// only the calendar day, and the value read back always has that same fraction of a day.
//
// What she types is what she gets (see DateTyping): the field shows the parts as she typed them and
// either holds the whole date they name, or is marked as incomplete or impossible (a red frame, and a
// tooltip and accessible description saying what is wrong) and keeps its last whole date until she
// finishes it, picks a day from the calendar, or the program sets one. The mouse wheel turns the date
// only while the field has keyboard focus; otherwise the turn goes on to the window around it. F4 or
// Alt+Down opens the calendar; in it, a click or Enter picks a day and Esc leaves the date as it was.
class DateEdit final : public QDateEdit
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DateEdit)

public:
    // Shows the locale's short date pattern with a four-digit year and starts on 30 December 1899.
    DateEdit(double timeOfDay, const QLocale& locale, QWidget* parent = nullptr);
    ~DateEdit() override;

    double timeOfDay() const { return m_timeOfDay; }
    DateValue value() const;

    // The program sets the date: it replaces whatever she was typing, even when the date is the one the
    // field already holds. (QDateTimeEdit::setDate is no virtual function; this one is the field's.)
    void setDate(QDate date);

    // Whether the text is a whole date, and what is wrong with it when it is not ("the year needs four
    // digits"). While it is not, date() is the field's last whole date, which is not what she sees.
    DateTyping::State entryState() const { return m_typing.state(); }
    bool holdsWholeDate() const { return m_typing.state() == DateTyping::State::Complete; }
    QString entryProblem() const;
    // The same as a phrase to go inside a sentence: "the year needs four digits".
    const QString& entryReason() const { return m_typing.problem(); }

    // The parts as typed, and where she is in them.
    const DateTyping& typing() const { return m_typing; }

    // What the tooltip and the accessible description say while the field holds a whole date.
    void setNote(const QString& note);
    const QString& note() const { return m_note; }

    // Opens the calendar on the field's date.
    void openCalendar();

signals:
    // Enter or Return in the field. The key itself goes on to the window, so a dialog's default button
    // still answers it.
    void returnPressed();
    // The text turned into a whole date, or stopped being one, or its problem changed.
    void entryChanged();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Takes the caret or selection she made with the mouse or Qt's own keys into the typing.
    void syncFromLineEdit();
    // Shows the typing: the field's date first (so that the spin box's own text is replaced), then the
    // text, the selection and the mark.
    void showTyping();
    void showTypedText();
    void finishTyping();
    // Before the spin box steps the date: typing ended, and the spin box on the part she is in.
    void prepareStep();
    void updateMark();
    void pasteText(QClipboard::Mode mode);
    bool handleLineEditMouse(QEvent* event);
    void watchCalendar(QObject* popup);
    void calendarClosed();
    Section sectionOf(int part) const;

    double m_timeOfDay;
    DateTyping m_typing;
    QString m_note;
    // Set while the field itself changes the date, so that the change is not taken for the program's.
    bool m_settingDate = false;
    // What the line edit was last given, to tell her own moves of the caret from the field's.
    QString m_shownText;
    int m_shownAnchor = 0;
    int m_shownCursor = 0;
    DateTyping::State m_markedState = DateTyping::State::Complete;
    QString m_markedProblem;
    QPalette m_normalPalette;
    // Mouse selection while she edits a text that is not a whole date.
    int m_dragAnchor = 0;
    QElapsedTimer m_sinceDoubleClick;
    QPoint m_doubleClickAt;
    // While the calendar is open: the date it opened on, whether she dismissed it, and the field's
    // signals held back so that browsing the calendar does not count as a change of date.
    QObject* m_calendarPopup = nullptr;
    QDate m_dateBeforeCalendar;
    bool m_calendarDismissed = false;
    std::unique_ptr<QSignalBlocker> m_calendarSilence;
};

} // namespace orvella
