#include "core/PregnancyEnded.h"

#include "RowName.h"

#include <gtest/gtest.h>

#include <ostream>

namespace orvella {
namespace {

using orvella::testing::PrintTo;
using orvella::testing::RowName;

const QLocale kUs(QLocale::English, QLocale::UnitedStates);
const QDate kEnd(2026, 3, 3);

// Each text names itself, so that what is shown tells where it came from.
const QByteArray kContent = "[AfterTheBirth]\r\nWarningSigns={\\rtf1 {\\b signs}}\r\nFeelings=feelings\r\n"
                            "Checkup=checkup\r\n[PregnancyEnded]\r\nSupport={\\rtf1 support}\r\n"
                            "Organisations=organisations\r\n";

struct EndedCase
{
    const char* name;
    PregnancyOutcome outcome;
    int daysAfterTheEnd; // the day shown, from the day it ended
    const char* lines;   // joined by '|'
    const char* texts;   // joined by '|'
};

class EndedSummaryTest : public ::testing::TestWithParam<EndedCase>
{};

TEST_P(EndedSummaryTest, ShowsTheQuietLineAndTheTextsForTheDay)
{
    const EndedCase& row = GetParam();
    const EndedSummary summary =
        endedSummary({row.outcome, kEnd}, kEnd.addDays(row.daysAfterTheEnd), IniDocument(kContent), kUs);
    EXPECT_EQ(summary.lines().join(u'|').toStdString(), row.lines);
    EXPECT_EQ(summary.texts.join(u'|').toStdString(), row.texts);
}

INSTANTIATE_TEST_SUITE_P(
    Days, EndedSummaryTest,
    ::testing::Values(EndedCase{"BornToday", PregnancyOutcome::Born, 0,
                                "Born on Tuesday, March 3, 2026|After the birth: call at once if...",
                                "{\\rtf1 {\\b signs}}|feelings|checkup"},
                      EndedCase{"BornLastDayOfSixWeeks", PregnancyOutcome::Born, 41,
                                "Born on Tuesday, March 3, 2026|After the birth: call at once if...",
                                "{\\rtf1 {\\b signs}}|feelings|checkup"},
                      EndedCase{"BornSixWeeksAgo", PregnancyOutcome::Born, 42,
                                "Born on Tuesday, March 3, 2026", "feelings|checkup"},
                      EndedCase{"BornAYearAgo", PregnancyOutcome::Born, 365, "Born on Tuesday, March 3, 2026",
                                "feelings|checkup"},
                      // Looking back through the weeks before the birth, she is still shown when to call.
                      EndedCase{"BornLookingBack", PregnancyOutcome::Born, -30,
                                "Born on Tuesday, March 3, 2026|After the birth: call at once if...",
                                "{\\rtf1 {\\b signs}}|feelings|checkup"},
                      EndedCase{"EndedToday", PregnancyOutcome::Ended, 0, "Your pregnancy has ended",
                                "{\\rtf1 support}|organisations"},
                      EndedCase{"EndedLongAgo", PregnancyOutcome::Ended, 400, "Your pregnancy has ended",
                                "{\\rtf1 support}|organisations"}),
    RowName());

// Content from before these texts existed, or with a text left empty: the summary still says how the
// pregnancy ended, and no line points to a text that is not there.
TEST(EndedSummary, LeavesOutTheTextsTheFileLacks)
{
    const IniDocument older(QByteArray("[WebMDWeek1]\r\nMonthData=month\r\n"));
    const EndedSummary born = endedSummary({PregnancyOutcome::Born, kEnd}, kEnd, older, kUs);
    EXPECT_EQ(born.lines(), QStringList{QStringLiteral("Born on Tuesday, March 3, 2026")});
    EXPECT_TRUE(born.texts.isEmpty());

    const IniDocument blank(QByteArray("[AfterTheBirth]\r\nWarningSigns=  \r\nFeelings=feelings\r\n"));
    const EndedSummary bornBlank = endedSummary({PregnancyOutcome::Born, kEnd}, kEnd, blank, kUs);
    EXPECT_TRUE(bornBlank.warning.isEmpty());
    EXPECT_EQ(bornBlank.texts, QStringList{QStringLiteral("feelings")});

    const EndedSummary ended = endedSummary({PregnancyOutcome::Ended, kEnd}, kEnd,
                                            IniDocument::absent(IniDocument::Status::NoFile), kUs);
    EXPECT_EQ(ended.lines(), QStringList{QStringLiteral("Your pregnancy has ended")});
    EXPECT_TRUE(ended.texts.isEmpty());
}

} // namespace
} // namespace orvella
