#include "core/Dating.h"

#include "RowName.h"

#include <gtest/gtest.h>

#include <ostream>

namespace orvella {
namespace {

using orvella::testing::PrintTo;
using orvella::testing::RowName;

const QLocale kBritish(QLocale::English, QLocale::UnitedKingdom);

struct DatingCase
{
    const char* name;
    Dating dating;
    QDate lastPeriod; // invalid when the inputs are refused
    QDate due;
};

Dating byLastPeriod(QDate lastPeriod, int cycleLength)
{
    Dating d;
    d.lastPeriod = lastPeriod;
    d.cycleLength = cycleLength;
    return d;
}

Dating byConception(QDate conception)
{
    Dating d;
    d.basis = DatingBasis::Conception;
    d.conception = conception;
    return d;
}

Dating byTransfer(QDate transfer, int embryoAge)
{
    Dating d;
    d.basis = DatingBasis::Transfer;
    d.transfer = transfer;
    d.embryoAge = embryoAge;
    return d;
}

Dating byScan(QDate scan, int weeks, int days)
{
    Dating d;
    d.basis = DatingBasis::Scan;
    d.scan = scan;
    d.scanAge = {weeks, days};
    return d;
}

Dating byGivenDueDate(QDate due)
{
    Dating d;
    d.basis = DatingBasis::GivenDueDate;
    d.givenDueDate = due;
    return d;
}

class EffectiveLastPeriodTest : public ::testing::TestWithParam<DatingCase>
{};

TEST_P(EffectiveLastPeriodTest, GivesTheLastPeriodAndDueDate)
{
    const DatingCase& row = GetParam();
    const QDate lastPeriod = effectiveLastPeriod(row.dating);
    EXPECT_EQ(lastPeriod, row.lastPeriod);
    if (row.due.isValid()) {
        EXPECT_EQ(dueDate(lastPeriod), row.due);
    }
}

// Due dates worked out by hand, counting days on a calendar.
INSTANTIATE_TEST_SUITE_P(
    EveryBasis, EffectiveLastPeriodTest,
    ::testing::Values(
        DatingCase{"UsualCycle", byLastPeriod({2019, 6, 1}, 28), {2019, 6, 1}, {2020, 3, 7}},
        // A shorter cycle ovulates earlier: the due date moves earlier, not later.
        DatingCase{"ShortCycle", byLastPeriod({2011, 9, 17}, 21), {2011, 9, 10}, {2012, 6, 16}},
        DatingCase{"ShortestCycle", byLastPeriod({2026, 1, 1}, 20), {2025, 12, 24}, {2026, 9, 30}},
        DatingCase{"LongestCycle", byLastPeriod({2026, 1, 1}, 45), {2026, 1, 18}, {2026, 10, 25}},
        DatingCase{"CycleTooShort", byLastPeriod({2026, 1, 1}, 19), {}, {}},
        DatingCase{"CycleTooLong", byLastPeriod({2026, 1, 1}, 46), {}, {}},
        DatingCase{"Conception", byConception({2026, 3, 15}), {2026, 3, 1}, {2026, 12, 6}},
        DatingCase{"TransferDay3", byTransfer({2025, 1, 10}, 3), {2024, 12, 24}, {2025, 9, 30}},
        DatingCase{"TransferDay5", byTransfer({2025, 1, 10}, 5), {2024, 12, 22}, {2025, 9, 28}},
        DatingCase{"TransferDay6", byTransfer({2025, 1, 10}, 6), {2024, 12, 21}, {2025, 9, 27}},
        DatingCase{"TransferDay4Refused", byTransfer({2025, 1, 10}, 4), {}, {}},
        DatingCase{"Scan", byScan({2025, 3, 1}, 12, 3), {2024, 12, 4}, {2025, 9, 10}},
        DatingCase{"ScanOverLeapDay", byScan({2024, 3, 1}, 0, 2), {2024, 2, 28}, {2024, 12, 4}},
        DatingCase{"ScanDaysPastSixRefused", byScan({2025, 3, 1}, 12, 7), {}, {}},
        DatingCase{"ScanNegativeRefused", byScan({2025, 3, 1}, -1, 0), {}, {}},
        // 2.8 billion days: more than an int holds, counted back all the same (7.7 million years).
        DatingCase{"ScanAgeOfMoreDaysThanAnIntHolds",
                   byScan({2025, 3, 1}, 400'000'000, 0),
                   QDate(2025, 3, 1).addDays(-2'800'000'000LL),
                   {}},
        DatingCase{"GivenDueDate", byGivenDueDate({2025, 9, 10}), {2024, 12, 4}, {2025, 9, 10}},
        DatingCase{"MissingDateRefused", byConception({}), {}, {}}),
    RowName());

// The dialog starts with every basis filled in from the current fields; choosing any of them without
// changing a value must leave the last period where it was.
TEST(Dating, ConsistentWithGivesTheSameLastPeriodByEveryBasis)
{
    const QDate today(2026, 3, 10);
    for (const QDate lastPeriod : {QDate(2026, 1, 3), QDate(2025, 6, 30), today}) {
        Dating dating = Dating::consistentWith(lastPeriod, today);
        for (const DatingBasis basis :
             {DatingBasis::LastPeriod, DatingBasis::Conception, DatingBasis::Transfer, DatingBasis::Scan,
              DatingBasis::GivenDueDate}) {
            dating.basis = basis;
            EXPECT_EQ(effectiveLastPeriod(dating), lastPeriod)
                << "basis " << static_cast<int>(basis) << ", last period "
                << lastPeriod.toString(Qt::ISODate).toStdString();
        }
    }
}

TEST(Dating, BasisTextNamesTheDatingAndNothingForAUsualLastPeriod)
{
    EXPECT_EQ(datingBasisText(byLastPeriod({2019, 6, 1}, 28), kBritish), QString());
    EXPECT_EQ(datingBasisText(byLastPeriod({2011, 9, 17}, 21), kBritish),
              QStringLiteral("dated by last period of Saturday, 17 September 2011 and a 21-day cycle"));
    EXPECT_EQ(datingBasisText(byConception({2026, 3, 15}), kBritish),
              QStringLiteral("dated by conception on Sunday, 15 March 2026"));
    EXPECT_EQ(datingBasisText(byTransfer({2025, 1, 10}, 5), kBritish),
              QStringLiteral("dated by day-5 embryo transfer on Friday, 10 January 2025"));
    EXPECT_EQ(datingBasisText(byScan({2027, 3, 1}, 12, 1), kBritish),
              QStringLiteral("dated by scan of Monday, 1 March 2027 at 12 weeks 1 day"));
    EXPECT_EQ(datingBasisText(byGivenDueDate({2025, 9, 10}), kBritish),
              QStringLiteral("dated by the due date Wednesday, 10 September 2025 from a midwife or doctor"));
}

} // namespace
} // namespace orvella
