#pragma once

#include "core/DateValue.h"
#include "ui/DateTyping.h"

#include <QDateEdit>
#include <QLocale>

namespace orvella {

// A date field that carries its own time of day for the whole run: the user and the program change
// only the calendar day, and the value read back always has that same fraction of a day.
//
// Typing goes part by part (see DateTyping): from a selection of the whole field, one selected part,
// a cursor in a part or parts cleared with Backspace, the parts typed in the field's order give that
// date. The mouse wheel turns the date only while the field has keyboard focus; otherwise the turn
// goes on to the window around it.
class DateEdit final : public QDateEdit
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DateEdit)

public:
    // Shows the locale's short date pattern with a four-digit year and starts on 30 December 1899.
    DateEdit(double timeOfDay, const QLocale& locale, QWidget* parent = nullptr);

    double timeOfDay() const { return m_timeOfDay; }
    DateValue value() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Starts typing where the cursor or the selection is, unless typing is already going on. True
    // when it started by clearing a selection of several parts.
    bool beginTyping();
    // Shows the typed date, and what is being typed, with the current part selected.
    void showTyping();
    // Ends typing and shows the date the field holds.
    void endTyping();
    void showOwnText();
    Section sectionOf(int part) const;

    double m_timeOfDay;
    DateTyping m_typing;
    // Set while the field itself changes the date, so that the change is not taken for the program's.
    bool m_settingDate = false;
};

} // namespace orvella
