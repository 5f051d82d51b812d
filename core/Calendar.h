#pragma once

#include "core/DateValue.h"

#include <optional>

namespace orvella {

// Pregnancy arithmetic over the two date values of the main window. Pure functions.

// The pair is accepted only when today's calendar day is strictly after the last-period day.
bool isOrderAccepted(DateValue lastPeriod, DateValue today);

// Pregnancy day: the last-period day is day 1. Ceiling of the difference, times of day included.
int dayCount(DateValue lastPeriod, DateValue today);

// Pregnancy week: ceiling(dayCount / 7). Week 1 is days 1 to 7.
int weekNumber(int dayCount);

// Pregnancy month of a week. Weeks above 40 stay in month 9; weeks below 1 have month 0.
int monthNumber(int week);

// A week picture exists for weeks 2 to 40.
bool hasWeekPicture(int week);

// Past week 40 the next-month and next-week buttons are disabled.
bool isPastForwardEnd(int week);

// Navigation tags: 0 previous month, 1 next month, 2 previous week, 3 next week.
enum class NavigationTag
{
    PreviousMonth = 0,
    NextMonth = 1,
    PreviousWeek = 2,
    NextWeek = 3
};

// The command a sender's tag names; nullopt for a tag that names none.
std::optional<NavigationTag> navigationTag(int tag);

// Days the today date moves for a navigation command. A month is always 30 days.
int navigationStep(NavigationTag tag);

} // namespace orvella
