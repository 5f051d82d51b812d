#include "core/DateValue.h"

#include <cmath>

namespace orvella {

QDate epochDate()
{
    return {1899, 12, 30};
}

std::int64_t dayNumber(DateValue value)
{
    return static_cast<std::int64_t>(std::trunc(value));
}

double timeOfDay(DateValue value)
{
    return std::fabs(value - std::trunc(value));
}

QDate toDate(DateValue value)
{
    return epochDate().addDays(dayNumber(value));
}

std::int64_t dayNumber(QDate date)
{
    return epochDate().daysTo(date);
}

DateValue toDateValue(QDate date, double fractionOfDay)
{
    const auto day = static_cast<double>(dayNumber(date));
    return day >= 0 ? day + fractionOfDay : day - fractionOfDay;
}

DateValue withDate(DateValue value, QDate date)
{
    return toDateValue(date, timeOfDay(value));
}

} // namespace orvella
