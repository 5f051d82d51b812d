#pragma once

#include "core/DateValue.h"

#include <QDate>

#include <optional>

namespace orvella {

// The pregnancy calendar: every rule that counts days, weeks, months, trimesters and terms from the
// first day of the last period, with its boundaries named here once. The week view, the summary, the
// key dates, the Due Date dialog and the picture generator all use these and nothing else.
//
// Ages are completed weeks and days ("9 weeks 3 days" is 66 days after the last period). The week view
// numbers weeks from 1: week N holds the ages N-1 weeks 0 days to N-1 weeks 6 days.

inline constexpr int kDaysPerWeek = 7;

// Days from the last period to an age of `weeks` weeks and `days` days.
constexpr int ageDays(int weeks, int days)
{
    return weeks * kDaysPerWeek + days;
}

// The first days of the second and the third trimester.
inline constexpr int kSecondTrimesterAgeDays = ageDays(14, 0);
inline constexpr int kThirdTrimesterAgeDays = ageDays(28, 0);
// Term from 37 weeks 0 days; full term from 39 weeks 0 days; late term from 41 weeks 0 days.
inline constexpr int kTermAgeDays = ageDays(37, 0);
inline constexpr int kFullTermAgeDays = ageDays(39, 0);
inline constexpr int kLateTermAgeDays = ageDays(41, 0);
// The estimated due date is 280 days (40 weeks 0 days) after the last period: the first day of week 41.
inline constexpr int kDaysToDueDate = ageDays(40, 0);
// From 42 weeks 0 days on a pregnancy is post-term.
inline constexpr int kPostTermAgeDays = ageDays(42, 0);
// The last age counted as a pregnancy going on: 44 weeks 6 days. No pregnancy is left to go on past
// it, so a later date means a slip in the year of the last period, or a pregnancy that has ended: the
// facts then count nothing and call no one.
inline constexpr int kLastCountedAgeDays = ageDays(44, 6);

QDate dueDate(QDate lastPeriod);

// Completed weeks and days since the last period.
struct GestationalAge
{
    int weeks = 0;
    int days = 0;

    static GestationalAge fromDays(qint64 daysSinceLastPeriod);
    int totalDays() const { return ageDays(weeks, days); }
};

enum class Trimester
{
    First,  // to 13 weeks 6 days
    Second, // 14 weeks 0 days to 27 weeks 6 days
    Third   // from 28 weeks 0 days
};

// Negative ages (before the last period) count as the first trimester.
Trimester trimesterOfAge(qint64 daysSinceLastPeriod);
// The trimester of every day of week `week`: weeks 1-14 first, 15-28 second, 29 on third.
Trimester trimesterOfWeek(int week);

// The week view's own arithmetic over the two date values of the main window. Pure functions.

// The pair is accepted only when today's calendar day is strictly after the last-period day.
bool isOrderAccepted(DateValue lastPeriod, DateValue today);

// Pregnancy day: the last-period day is day 1. Ceiling of the difference, times of day included.
int dayCount(DateValue lastPeriod, DateValue today);

// Pregnancy week: ceiling(dayCount / 7). Week 1 is days 1 to 7.
int weekNumber(int dayCount);

// Pregnancy month of a week. Weeks above 40 stay in month 9; weeks below 1 have month 0.
int monthNumber(int week);

// A week picture exists for weeks 2 to 40.
inline constexpr int kFirstPictureWeek = 2;
inline constexpr int kLastPictureWeek = 40;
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
