#include "core/Pregnancy.h"

#include "RowName.h"

#include <gtest/gtest.h>

#include <ostream>

namespace orvella {
namespace {

using orvella::testing::PrintTo;
using orvella::testing::RowName;

const QDate kLastPeriod(2026, 1, 1);
const QLocale kLocale(QLocale::English, QLocale::UnitedStates);

struct FactsCase
{
    const char* name;
    int daysSinceLastPeriod;
    const char* expected;
};

class PregnancyFactsTest : public ::testing::TestWithParam<FactsCase>
{};

TEST_P(PregnancyFactsTest, SaysAgeTrimesterDueDateAndDaysToGo)
{
    const FactsCase& row = GetParam();
    const PregnancyFacts facts = pregnancyFacts(kLastPeriod, kLastPeriod.addDays(row.daysSinceLastPeriod));
    EXPECT_EQ(pregnancyFactLines(facts, kLocale).lines().join(u'|').toStdString(), row.expected);
}

// The due date of every row is 1 January 2026 + 280 days.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, PregnancyFactsTest,
    ::testing::Values(
        FactsCase{"DayAfterLastPeriod", 1,
                  "0 weeks 1 day|1st trimester|Due date: Thursday, October 8, 2026|279 days to go"},
        FactsCase{"OneWeekOneDay", 8,
                  "1 week 1 day|1st trimester|Due date: Thursday, October 8, 2026|272 days to go"},
        FactsCase{"WeekTen", 66,
                  "9 weeks 3 days|1st trimester|Due date: Thursday, October 8, 2026|214 days to go"},
        FactsCase{"LastDayOfFirstTrimester", 97,
                  "13 weeks 6 days|1st trimester|Due date: Thursday, October 8, 2026|183 days to go"},
        FactsCase{"FirstDayOfSecondTrimester", 98,
                  "14 weeks 0 days|2nd trimester|Due date: Thursday, October 8, 2026|182 days to go"},
        FactsCase{"LastDayOfSecondTrimester", 195,
                  "27 weeks 6 days|2nd trimester|Due date: Thursday, October 8, 2026|85 days to go"},
        FactsCase{"FirstDayOfThirdTrimester", 196,
                  "28 weeks 0 days|3rd trimester|Due date: Thursday, October 8, 2026|84 days to go"},
        FactsCase{"DayBeforeDueDate", 279,
                  "39 weeks 6 days|3rd trimester|Due date: Thursday, October 8, 2026|1 day to go"},
        FactsCase{"OnTheDueDate", 280,
                  "40 weeks 0 days|3rd trimester|Due date: Thursday, October 8, 2026|Due today"},
        FactsCase{"DayPastTheDueDate", 281,
                  "40 weeks 1 day|3rd trimester|Due date: Thursday, October 8, 2026|1 day past the due date"},
        FactsCase{
            "LastDayBeforePostTerm", 293,
            "41 weeks 6 days|3rd trimester|Due date: Thursday, October 8, 2026|13 days past the due date"},
        FactsCase{"PostTerm", 294,
                  "Past 42 weeks|3rd trimester|Due date: Thursday, October 8, 2026|Call your maternity unit "
                  "today"},
        FactsCase{"LastCountedDay", 314,
                  "Past 42 weeks|3rd trimester|Due date: Thursday, October 8, 2026|Call your maternity unit "
                  "today"},
        // Past 44 weeks 6 days nothing is counted and no one is called: one calm line alone.
        FactsCase{"FirstDayPastCounting", 315,
                  "Today is more than 44 weeks after the last period: please check its year. If your "
                  "pregnancy has ended, see File > Pregnancy Ended..."},
        FactsCase{"LastPeriodAYearOut", 365 + 66,
                  "Today is more than 44 weeks after the last period: please check its year. If your "
                  "pregnancy has ended, see File > Pregnancy Ended..."}),
    RowName());

// The call to the maternity unit is for the days it can be true: 42 weeks 0 days to 44 weeks 6 days.
TEST(PregnancyFacts, CallsFromFortyTwoWeeksThroughFortyFourWeeksSixDaysOnly)
{
    for (int age = 280; age <= 400; ++age) {
        const FactLines lines =
            pregnancyFactLines(pregnancyFacts(kLastPeriod, kLastPeriod.addDays(age)), kLocale);
        EXPECT_EQ(lines.urgent, age >= 42 * 7 && age <= 44 * 7 + 6) << age;
        EXPECT_EQ(lines.beyondCounting.isEmpty(), age < 45 * 7) << age;
        EXPECT_EQ(lines.lines().size(), age < 45 * 7 ? 4 : 1) << age;
    }
}

// The trimester of a week must hold for all seven of its days, and agree with the trimester of each age.
TEST(Trimester, OfAWeekAgreesWithEveryDayOfIt)
{
    for (int week = 1; week <= 44; ++week) {
        for (int day = 0; day < 7; ++day)
            EXPECT_EQ(trimesterOfWeek(week), trimesterOfAge((week - 1) * 7 + day)) << "week " << week;
    }
    EXPECT_EQ(trimesterOfWeek(14), Trimester::First);
    EXPECT_EQ(trimesterOfWeek(15), Trimester::Second);
    EXPECT_EQ(trimesterOfWeek(28), Trimester::Second);
    EXPECT_EQ(trimesterOfWeek(29), Trimester::Third);
}

TEST(DueDate, IsTheFirstDayOfWeekFortyOne)
{
    // The week view's week of the due date: day count = 280 days later + 1.
    const qint64 dayCount = kLastPeriod.daysTo(dueDate(kLastPeriod)) + 1;
    EXPECT_EQ((dayCount + 6) / 7, 41);
    EXPECT_EQ(dueDate(QDate(2019, 6, 1)), QDate(2020, 3, 7));
}

} // namespace
} // namespace orvella
