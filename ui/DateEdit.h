#pragma once

#include "core/DateValue.h"

#include <QDateEdit>
#include <QLocale>

namespace orvella {

// A date field that carries its own time of day for the whole run: the user and the program change
// only the calendar day, and the value read back always has that same fraction of a day.
class DateEdit final : public QDateEdit
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DateEdit)

public:
    // Shows the locale's short date pattern with a four-digit year and starts on 30 December 1899.
    DateEdit(double timeOfDay, const QLocale& locale, QWidget* parent = nullptr);

    double timeOfDay() const { return m_timeOfDay; }
    DateValue value() const;

private:
    double m_timeOfDay;
};

} // namespace orvella
