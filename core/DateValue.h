#pragma once

#include <QDate>

#include <cstdint>

namespace orvella {

// A date value is a number of days since 30 December 1899 00:00; the integer part is the calendar day
// and the fraction the time of day (0.5 is noon). Day 0 is 30 December 1899, day 2 is 1 January 1900.
using DateValue = double;

// The fixed time of day that each date field of the main window carries for the whole run.
inline constexpr double kLastPeriodTimeOfDay = 0.356189027777873; // 08:32:54.732
inline constexpr double kTodayTimeOfDay = 0.356957430558396;      // 08:34:01.122

// The range the date fields offer: 30 December 1899 to 31 December 9999, as Julian days so that the
// bounds are fixed when the program is built.
inline constexpr QDate kFirstFieldDate = QDate::fromJulianDay(2415019);
inline constexpr QDate kLastFieldDate = QDate::fromJulianDay(5373484);

// A valid day within the range the date fields offer.
inline bool isFieldDate(QDate day)
{
    return day.isValid() && day >= kFirstFieldDate && day <= kLastFieldDate;
}

QDate epochDate();

// Calendar day of a value, truncated toward zero.
std::int64_t dayNumber(DateValue value);

// Time of day of a value as a fraction in [0, 1). Negative values carry their time as a positive
// fraction below the day (-1.25 is 29 December 1899, 06:00).
double timeOfDay(DateValue value);

QDate toDate(DateValue value);
std::int64_t dayNumber(QDate date);

// The value for `date` at the given time of day.
DateValue toDateValue(QDate date, double fractionOfDay = 0.0);

// `value` moved to the calendar day `date`, keeping its time of day.
DateValue withDate(DateValue value, QDate date);

} // namespace orvella
