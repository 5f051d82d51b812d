#include "core/Calendar.h"

#include <array>
#include <cmath>

namespace orvella {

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
    return week >= 2 && week <= 40;
}

bool isPastForwardEnd(int week)
{
    return week > 40;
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
