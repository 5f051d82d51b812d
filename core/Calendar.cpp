#include "core/Calendar.h"

#include <array>
#include <cmath>

namespace orvella {

QDate dueDate(QDate lastPeriod)
{
    return lastPeriod.addDays(kDaysToDueDate);
}

GestationalAge GestationalAge::fromDays(qint64 daysSinceLastPeriod)
{
    // Ages are counted within a pregnancy, far from the limits of int.
    const auto days = static_cast<int>(daysSinceLastPeriod);
    return {days / kDaysPerWeek, days % kDaysPerWeek};
}

Trimester trimesterOfAge(qint64 daysSinceLastPeriod)
{
    if (daysSinceLastPeriod < kSecondTrimesterAgeDays)
        return Trimester::First;
    if (daysSinceLastPeriod < kThirdTrimesterAgeDays)
        return Trimester::Second;
    return Trimester::Third;
}

Trimester trimesterOfWeek(int week)
{
    // Trimesters start on a whole week, so the first day of the week decides for all seven.
    return trimesterOfAge(qint64{week - 1} * kDaysPerWeek);
}

bool isOrderAccepted(DateValue lastPeriod, DateValue today)
{
    return dayNumber(today) > dayNumber(lastPeriod);
}

int dayCount(DateValue lastPeriod, DateValue today)
{
    return static_cast<int>(std::ceil(today - lastPeriod));
}

int weekNumber(int dayCount)
{
    return static_cast<int>(std::ceil(static_cast<double>(dayCount) / 7.0));
}

int monthNumber(int week)
{
    // Last week of each month; months 6 and 7 span five weeks and month 9 six.
    static constexpr std::array<int, 9> lastWeekOfMonth{4, 8, 12, 16, 20, 25, 30, 34, 40};
    if (week < 1)
        return 0;
    for (std::size_t i = 0; i < lastWeekOfMonth.size(); ++i) {
        if (week <= lastWeekOfMonth[i])
            return static_cast<int>(i) + 1;
    }
    return 9;
}

bool hasWeekPicture(int week)
{
    return week >= kFirstPictureWeek && week <= kLastPictureWeek;
}

bool isPastForwardEnd(int week)
{
    // The last week of the month table, the week before the due date.
    constexpr int kLastForwardWeek = kDaysToDueDate / kDaysPerWeek;
    return week > kLastForwardWeek;
}

std::optional<NavigationTag> navigationTag(int tag)
{
    if (tag < static_cast<int>(NavigationTag::PreviousMonth) ||
        tag > static_cast<int>(NavigationTag::NextWeek))
        return std::nullopt;
    return static_cast<NavigationTag>(tag);
}

int navigationStep(NavigationTag tag)
{
    switch (tag) {
    case NavigationTag::PreviousMonth:
        return -30;
    case NavigationTag::NextMonth:
        return 30;
    case NavigationTag::PreviousWeek:
        return -7;
    case NavigationTag::NextWeek:
        return 7;
    }
    return 0;
}

} // namespace orvella
