#include "core/Calendar.h"

#include "RowName.h"
#include "core/Pregnancy.h"

#include <gtest/gtest.h>

#include <ostream>

namespace orvella {
namespace {

using orvella::testing::PrintTo;
using orvella::testing::RowName;

DateValue lastPeriodDaysBefore(QDate today, int days)
{
    return toDateValue(today.addDays(-days), kLastPeriodTimeOfDay);
}

struct WeekCase
{
    const char* name;
    int daysBefore;
    int dayCount;
    int week;
    int month;
    bool picture;
    bool forwardDisabled;
};

class CalendarBoundary : public ::testing::TestWithParam<WeekCase>
{};

TEST_P(CalendarBoundary, DayWeekMonthPictureAndForwardEnd)
{
    const WeekCase& c = GetParam();
    const QDate today(2026, 12, 12);
    const DateValue lp = lastPeriodDaysBefore(today, c.daysBefore);
    const DateValue now = toDateValue(today, kTodayTimeOfDay);

    ASSERT_TRUE(isOrderAccepted(lp, now));
    const int days = dayCount(lp, now);
    EXPECT_EQ(days, c.dayCount);
    const int week = weekNumber(days);
    EXPECT_EQ(week, c.week);
    EXPECT_EQ(monthNumber(week), c.month);
    EXPECT_EQ(hasWeekPicture(week), c.picture);
    EXPECT_EQ(isPastForwardEnd(week), c.forwardDisabled);
}

INSTANTIATE_TEST_SUITE_P(Weeks, CalendarBoundary,
                         ::testing::Values(WeekCase{"OneDay_Week1", 1, 2, 1, 1, false, false},
                                           WeekCase{"SixDays_LastDayOfWeek1", 6, 7, 1, 1, false, false},
                                           WeekCase{"SevenDays_Week2", 7, 8, 2, 1, true, false},
                                           WeekCase{"LastDayOfMonth1", 27, 28, 4, 1, true, false},
                                           WeekCase{"FirstDayOfMonth2", 28, 29, 5, 2, true, false},
                                           WeekCase{"SixtySix_Week10", 66, 67, 10, 3, true, false},
                                           WeekCase{"Week21_Month6", 140, 141, 21, 6, true, false},
                                           WeekCase{"Week25_StillMonth6", 174, 175, 25, 6, true, false},
                                           WeekCase{"Week26_Month7", 175, 176, 26, 7, true, false},
                                           WeekCase{"Week35_Month9", 238, 239, 35, 9, true, false},
                                           WeekCase{"Week40_LastWithPicture", 279, 280, 40, 9, true, false},
                                           WeekCase{"Week41_PastTheEnd", 280, 281, 41, 9, false, true},
                                           WeekCase{"Week51", 350, 351, 51, 9, false, true}),
                         RowName());

TEST(Calendar, MonthTableCoversEveryWeekOnce)
{
    // Months 6 and 7 span five weeks, month 9 six, all others four.
    std::array<int, 10> weeksPerMonth{};
    for (int week = 1; week <= 40; ++week)
        ++weeksPerMonth[static_cast<std::size_t>(monthNumber(week))];
    EXPECT_EQ(weeksPerMonth, (std::array<int, 10>{0, 4, 4, 4, 4, 4, 5, 5, 4, 6}));
    EXPECT_EQ(monthNumber(0), 0);
}

TEST(Calendar, OrderCheckComparesCalendarDaysOnly)
{
    const QDate day(2026, 3, 1);
    // Same day, even with today later in the day: refused.
    EXPECT_FALSE(isOrderAccepted(toDateValue(day, kLastPeriodTimeOfDay), toDateValue(day, kTodayTimeOfDay)));
    EXPECT_FALSE(isOrderAccepted(toDateValue(day.addDays(1), 0.0), toDateValue(day, 0.99)));
    EXPECT_TRUE(isOrderAccepted(toDateValue(day, 0.99), toDateValue(day.addDays(1), 0.0)));
    // The first day the fields offer.
    EXPECT_TRUE(isOrderAccepted(toDateValue(kFirstFieldDate, kLastPeriodTimeOfDay),
                                toDateValue(kFirstFieldDate.addDays(1), kTodayTimeOfDay)));
}

TEST(Calendar, DayCountHoldsWithMillisecondRoundedTimes)
{
    // After a pick from the calendar pop-up the times are rounded to the millisecond.
    const DateValue lp = toDateValue(QDate(2026, 1, 1), 0.3561890277777778);
    const DateValue today = toDateValue(QDate(2026, 1, 11), 0.35695743055555557);
    EXPECT_EQ(dayCount(lp, today), 11);
}

TEST(Calendar, NavigationStepsMoveOnlyTheDay)
{
    // The senders' tags: 0 previous month, 1 next month, 2 previous week, 3 next week.
    const int steps[] = {-30, 30, -7, 7};
    for (int tag = 0; tag < 4; ++tag) {
        ASSERT_TRUE(navigationTag(tag).has_value()) << tag;
        EXPECT_EQ(navigationStep(*navigationTag(tag)), steps[tag]) << tag;
    }
    EXPECT_FALSE(navigationTag(-1).has_value());
    EXPECT_FALSE(navigationTag(4).has_value());

    const DateValue today = toDateValue(QDate(2025, 3, 31), kTodayTimeOfDay);
    const DateValue next = withDate(today, toDate(today).addDays(navigationStep(NavigationTag::NextMonth)));
    EXPECT_EQ(toDate(next), QDate(2025, 4, 30));
    EXPECT_DOUBLE_EQ(timeOfDay(next), timeOfDay(today));
    EXPECT_EQ(toDate(today).addDays(navigationStep(NavigationTag::PreviousMonth)), QDate(2025, 3, 1));
}

TEST(DateValue, EpochAndNegativeDays)
{
    EXPECT_EQ(toDate(0.0), QDate(1899, 12, 30));
    EXPECT_EQ(toDate(2.75), QDate(1900, 1, 1));
    EXPECT_EQ(dayNumber(QDate(1900, 1, 1)), 2);
    EXPECT_DOUBLE_EQ(toDateValue(QDate(1899, 12, 29), 0.25), -1.25);
    EXPECT_EQ(toDate(-1.25), QDate(1899, 12, 29));
    EXPECT_DOUBLE_EQ(timeOfDay(-1.25), 0.25);
}

// The week the status line counts from the two date values, times of day and all, is the week the
// pregnancy rules count in whole days: completed weeks + 1. Each field's time of day comes as the
// window definition gives it and as a pick from the calendar leaves it (rounded to the millisecond).
TEST(Calendar, StatusLineWeekIsCompletedWeeksPlusOneOnEveryDay)
{
    const QDate today(2026, 12, 13);
    for (const auto& [lastPeriodTime, todayTime] : {std::pair{kLastPeriodTimeOfDay, kTodayTimeOfDay},
                                                    std::pair{0.3561890277777778, 0.35695743055555557},
                                                    std::pair{kLastPeriodTimeOfDay, 0.35695743055555557},
                                                    std::pair{0.3561890277777778, kTodayTimeOfDay}}) {
        for (int days = 1; days <= 366 + 44 * 7; ++days) {
            const QDate lastPeriod = today.addDays(-days);
            const int week =
                weekNumber(dayCount(toDateValue(lastPeriod, lastPeriodTime), toDateValue(today, todayTime)));
            ASSERT_EQ(week, pregnancyFacts(lastPeriod, today).age.weeks + 1) << days << " days";
        }
    }
}

} // namespace
} // namespace orvella
