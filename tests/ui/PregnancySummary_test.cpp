#include "ui/PregnancySummary.h"

#include <gtest/gtest.h>

#include <ostream>

namespace orvella {
namespace {

const QDate kLastPeriod(2026, 1, 1);
const QLocale kLocale(QLocale::English, QLocale::UnitedStates);

struct SummaryCase
{
    const char* name;
    int daysSinceLastPeriod;
    const char* expected;
};

void PrintTo(const SummaryCase& row, std::ostream* os)
{
    *os << row.name;
}

class PregnancySummaryTest : public ::testing::TestWithParam<SummaryCase>
{};

TEST_P(PregnancySummaryTest, SaysAgeTrimesterDueDateAndDaysToGo)
{
    const SummaryCase& row = GetParam();
    EXPECT_EQ(
        pregnancySummary(kLastPeriod, kLastPeriod.addDays(row.daysSinceLastPeriod), kLocale).toStdString(),
        row.expected);
}

// The due date of every row is 1 January 2026 + 280 days.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, PregnancySummaryTest,
    ::testing::Values(
        SummaryCase{"DayAfterLastPeriod", 1,
                    "0 weeks 1 day\n1st trimester\nDue date: Thursday, October 8, 2026\n279 days to go"},
        SummaryCase{"WeekTen", 66,
                    "9 weeks 3 days\n1st trimester\nDue date: Thursday, October 8, 2026\n214 days to go"},
        SummaryCase{"LastDayOfFirstTrimester", 97,
                    "13 weeks 6 days\n1st trimester\nDue date: Thursday, October 8, 2026\n183 days to go"},
        SummaryCase{"FirstDayOfSecondTrimester", 98,
                    "14 weeks 0 days\n2nd trimester\nDue date: Thursday, October 8, 2026\n182 days to go"},
        SummaryCase{"LastDayOfSecondTrimester", 195,
                    "27 weeks 6 days\n2nd trimester\nDue date: Thursday, October 8, 2026\n85 days to go"},
        SummaryCase{"FirstDayOfThirdTrimester", 196,
                    "28 weeks 0 days\n3rd trimester\nDue date: Thursday, October 8, 2026\n84 days to go"},
        SummaryCase{"OneWeekOneDay", 8,
                    "1 week 1 day\n1st trimester\nDue date: Thursday, October 8, 2026\n272 days to go"},
        SummaryCase{"DayBeforeDueDate", 279,
                    "39 weeks 6 days\n3rd trimester\nDue date: Thursday, October 8, 2026\n1 day to go"},
        SummaryCase{"OnTheDueDate", 280,
                    "40 weeks 0 days\n3rd trimester\nDue date: Thursday, October 8, 2026\n0 days to go"},
        SummaryCase{"PastTheDueDate", 281,
                    "40 weeks 1 day\n3rd trimester\nDue date: Thursday, October 8, 2026\npast the due date"}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
} // namespace orvella
