#include "ui/DateEdit.h"

#include "core/ShortDate.h"

namespace orvella {

DateEdit::DateEdit(double timeOfDay, const QLocale& locale, QWidget* parent)
    : QDateEdit(parent), m_timeOfDay(timeOfDay)
{
    setLocale(locale);
    setDisplayFormat(shortDatePattern(locale));
    setCalendarPopup(true);
    setDateRange(kFirstFieldDate, kLastFieldDate);
    setDate(kFirstFieldDate);
}

DateValue DateEdit::value() const
{
    return toDateValue(date(), m_timeOfDay);
}

} // namespace orvella
