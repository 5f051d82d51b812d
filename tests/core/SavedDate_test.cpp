#include "core/SavedDate.h"

#include "RowName.h"
#include "WorkDir.h"
#include "core/Error.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <sys/stat.h>

namespace orvella {
namespace {

using orvella::testing::PrintTo;
using orvella::testing::RowName;

using testing::WorkDir;

PregnancyRecord withBasis(const QString& basis)
{
    PregnancyRecord record;
    record.datingBasis = basis;
    return record;
}

const QString kPath = QStringLiteral("Data/Data.prd");
const QLocale kUs(QLocale::English, QLocale::UnitedStates);
const QLocale kC = QLocale::c();

struct RestoreCase
{
    const char* name;
    QByteArray section; // the LastPeriodDate section's entries
    QLocale locale;
    std::optional<QDate> day; // nullopt: no saved date
    const char* basis;
    const char* error; // the start-up error's text, or nullptr
    PregnancyEnd end = {};
};

class RestoreSavedDate : public ::testing::TestWithParam<RestoreCase>
{};

TEST_P(RestoreSavedDate, TakesTheCopyOnlyWhileValueIsOurs)
{
    const RestoreCase& c = GetParam();
    WorkDir dir;
    WorkDir::writeBytes(kPath, "[WebMDWeek1]\r\nMonthData=m\r\n[LastPeriodDate]\r\n" + c.section + "[X]\r\n");
    const SavedDateEntries entries = readSavedDate(IniFile(kPath));
    try {
        const RestoredDate restored = restoreSavedDate(entries, c.locale);
        EXPECT_EQ(c.error, nullptr) << "no error raised";
        EXPECT_EQ(restored.day, c.day);
        EXPECT_EQ(restored.record.datingBasis, QString::fromUtf8(c.basis));
        EXPECT_EQ(restored.record.end, c.end);
    } catch (const Error& error) {
        EXPECT_EQ(error.message(), QString::fromUtf8(c.error ? c.error : "<no error expected>"));
    }
}

const QByteArray kOurs = "Value=07/10/2026\r\nValueAsWritten=07/10/2026\r\nValueIsoDate=2026-10-07\r\n";

INSTANTIATE_TEST_SUITE_P(
    Entries, RestoreSavedDate,
    ::testing::Values(
        RestoreCase{"CopyRestoresUnderAnotherLocale", kOurs + "DatingBasis=dated by scan\r\n", kUs,
                    QDate(2026, 10, 7), "dated by scan", nullptr},
        RestoreCase{"CopyRestoresWhereValueWouldNotParse", kOurs, QLocale(QLocale::German, QLocale::Germany),
                    QDate(2026, 10, 7), "", nullptr},
        RestoreCase{"QuotedValueIsStillOurs",
                    "Value=\"07/10/2026\"\r\nValueAsWritten=07/10/2026\r\n"
                    "valueisodate=2026-10-07\r\n",
                    kUs, QDate(2026, 10, 7), "", nullptr},
        RestoreCase{"HandEditedValueWinsAndDropsTheBasis",
                    "Value=1/2/2026\r\nValueAsWritten=07/10/2026\r\nValueIsoDate=2026-10-07\r\n"
                    "DatingBasis=dated by scan\r\n",
                    kUs, QDate(2026, 1, 2), "", nullptr},
        RestoreCase{"HandEditedValueThatDoesNotParse",
                    "Value=soon\r\nValueAsWritten=07/10/2026\r\nValueIsoDate=2026-10-07\r\n", kUs,
                    std::nullopt, "", "'soon' is not a valid date and time"},
        RestoreCase{"OldFileReadByTheLocalesRules", "Value=07/10/2026\r\n", kUs, QDate(2026, 7, 10), "",
                    nullptr},
        RestoreCase{"OldFileThatDoesNotParse", "Value=07.10.2026\r\n", kUs, std::nullopt, "",
                    "'07.10.2026' is not a valid date and time"},
        RestoreCase{"BasisWithoutTheCopyIsDropped", "Value=10/7/2026\r\nDatingBasis=dated by scan\r\n", kUs,
                    QDate(2026, 10, 7), "", nullptr},
        RestoreCase{"BrokenCopyFallsBackToValue",
                    "Value=10/7/2026\r\nValueAsWritten=10/7/2026\r\nValueIsoDate=2026-13-45\r\n", kUs,
                    QDate(2026, 10, 7), "", nullptr},
        RestoreCase{"CopyOutsideTheFieldsFallsBackToValue",
                    "Value=10/7/2026\r\nValueAsWritten=10/7/2026\r\nValueIsoDate=1800-01-01\r\n", kUs,
                    QDate(2026, 10, 7), "", nullptr},
        RestoreCase{"ValueBefore1899IsAnError", "Value=1 Jan 1800\r\n", kC, std::nullopt, "",
                    "'1 Jan 1800' is not a valid date and time"},
        RestoreCase{"TimeAloneIsDayZero", "Value=08:32\r\n", kUs, QDate(1899, 12, 30), "", nullptr},
        RestoreCase{"EmptyValueIsNoDate", "Value=\r\nValueAsWritten=\r\nValueIsoDate=2026-10-07\r\n", kUs,
                    std::nullopt, "", nullptr},
        RestoreCase{"NoValueIsNoDate", "ValueIsoDate=2026-10-07\r\n", kUs, std::nullopt, "", nullptr},
        RestoreCase{"OutcomeComesBackWithTheDate",
                    kOurs + "Outcome=born\r\nOutcomeDate=2027-07-01\r\n",
                    kUs,
                    QDate(2026, 10, 7),
                    "",
                    nullptr,
                    {PregnancyOutcome::Born, QDate(2027, 7, 1)}},
        RestoreCase{"EndedOnTheLastPeriodItself",
                    kOurs + "Outcome=Ended\r\nOutcomeDate=2026-10-07\r\n",
                    kUs,
                    QDate(2026, 10, 7),
                    "",
                    nullptr,
                    {PregnancyOutcome::Ended, QDate(2026, 10, 7)}},
        RestoreCase{"DamagedOutcomeCountsAsOngoing", kOurs + "Outcome=Finished\r\nOutcomeDate=2027-07-01\r\n",
                    kUs, QDate(2026, 10, 7), "", nullptr},
        RestoreCase{"DamagedOutcomeDateCountsAsOngoing", kOurs + "Outcome=Born\r\nOutcomeDate=2027-13-01\r\n",
                    kUs, QDate(2026, 10, 7), "", nullptr},
        RestoreCase{"OutcomeWithoutItsDateCountsAsOngoing", kOurs + "Outcome=Born\r\n", kUs,
                    QDate(2026, 10, 7), "", nullptr},
        RestoreCase{"OutcomeBeforeTheLastPeriodCountsAsOngoing",
                    kOurs + "Outcome=Born\r\nOutcomeDate=2026-10-06\r\n", kUs, QDate(2026, 10, 7), "",
                    nullptr},
        RestoreCase{"HandEditedValueDropsTheOutcome",
                    "Value=1/2/2027\r\nValueAsWritten=07/10/2026\r\nValueIsoDate=2026-10-07\r\n"
                    "Outcome=Born\r\nOutcomeDate=2027-07-01\r\n",
                    kUs, QDate(2027, 1, 2), "", nullptr}),
    RowName());

TEST(SavedDate, WriteKeepsEveryOtherByteAndForgetTakesOnlyHerEntries)
{
    WorkDir dir;
    const QByteArray content =
        "; content\r\n[LastPeriodDate]\r\nValue=\r\n\r\n[WebMDWeek1]\r\nMonthData=m\r\n";
    WorkDir::writeBytes(kPath, content);
    IniFile file(kPath);

    writeSavedDate(file, "10/7/2026", QDate(2026, 10, 7), withBasis("dated by scan\r\nof 1 March"));
    EXPECT_EQ(WorkDir::readBytes(kPath).toStdString(),
              "; content\r\n[LastPeriodDate]\r\nValue=10/7/2026\r\nValueAsWritten=10/7/2026\r\n"
              "ValueIsoDate=2026-10-07\r\nDatingBasis=dated by scan  of 1 March\r\n\r\n"
              "[WebMDWeek1]\r\nMonthData=m\r\n");

    // A refresh without a basis takes the old one away.
    writeSavedDate(file, "10/8/2026", QDate(2026, 10, 8), {});
    EXPECT_EQ(WorkDir::readBytes(kPath).toStdString(),
              "; content\r\n[LastPeriodDate]\r\nValue=10/8/2026\r\nValueAsWritten=10/8/2026\r\n"
              "ValueIsoDate=2026-10-08\r\n\r\n[WebMDWeek1]\r\nMonthData=m\r\n");

    forgetSavedDate(file);
    EXPECT_EQ(WorkDir::readBytes(kPath), content);
}

TEST(SavedDate, ScheduleAndCalendarIdStayWhateverHappensToTheDate)
{
    WorkDir dir;
    WorkDir::writeBytes(kPath, "[LastPeriodDate]\r\nValue=1/2/2027\r\nValueAsWritten=07/10/2026\r\n"
                               "Schedule=us\r\nCalendarId=k3x9q2m8w4z7r1t5\r\n");
    const RestoredDate restored = restoreSavedDate(readSavedDate(IniFile(kPath)), kUs);
    EXPECT_EQ(restored.record.schedule, CareSchedule::US);
    EXPECT_EQ(restored.record.calendarId, "k3x9q2m8w4z7r1t5");

    // Damaged ones are none: the locale's schedule, and a new id at the next refresh.
    WorkDir::writeBytes(kPath, "[LastPeriodDate]\r\nValue=1/2/2027\r\nSchedule=Mars\r\nCalendarId=<a b>\r\n");
    const RestoredDate damaged = restoreSavedDate(readSavedDate(IniFile(kPath)), kUs);
    EXPECT_FALSE(damaged.record.schedule.has_value());
    EXPECT_TRUE(damaged.record.calendarId.isEmpty());
}

TEST(SavedDate, TheWholeRecordIsWrittenAndForgottenInOneReplace)
{
    WorkDir dir;
    const QByteArray content = "[LastPeriodDate]\r\nValue=\r\n[WebMDWeek1]\r\nMonthData=m\r\n";
    WorkDir::writeBytes(kPath, content);
    IniFile file(kPath);
    const PregnancyRecord record{
        "dated by scan", CareSchedule::UK, "k3x9q2m8w4z7r1t5", {PregnancyOutcome::Born, QDate(2027, 7, 1)}};

    writeSavedDate(file, "10/7/2026", QDate(2026, 10, 7), record);
    EXPECT_EQ(WorkDir::readBytes(kPath).toStdString(),
              "[LastPeriodDate]\r\nValue=10/7/2026\r\nValueAsWritten=10/7/2026\r\nValueIsoDate=2026-10-07\r\n"
              "DatingBasis=dated by scan\r\nSchedule=UK\r\nCalendarId=k3x9q2m8w4z7r1t5\r\nOutcome=Born\r\n"
              "OutcomeDate=2027-07-01\r\n[WebMDWeek1]\r\nMonthData=m\r\n");
    const RestoredDate restored = restoreSavedDate(readSavedDate(file), kUs);
    EXPECT_EQ(restored.record, record);

    forgetSavedDate(file);
    EXPECT_EQ(WorkDir::readBytes(kPath), content);
}

TEST(SavedDate, CalendarIdsAreNewEachTime)
{
    const QString first = newCalendarId();
    EXPECT_EQ(first.size(), 26);
    EXPECT_NE(first, newCalendarId());
}

TEST(SavedDate, KeptAboutHerNamesOnlyWhatIsThere)
{
    WorkDir dir;
    IniFile file(kPath);
    KeptAboutHer kept = keptAboutHer(file);
    EXPECT_EQ(kept.dataFilePath, dir.filePath(kPath));
    EXPECT_FALSE(kept.savedText || kept.keptIsoDate || kept.datingBasis);

    writeSavedDate(file, "10/7/2026", QDate(2026, 10, 7), withBasis("dated by scan"));
    kept = keptAboutHer(file);
    EXPECT_EQ(kept.savedText, "10/7/2026");
    EXPECT_EQ(kept.keptIsoDate, "2026-10-07");
    EXPECT_EQ(kept.datingBasis, "dated by scan");

    forgetSavedDate(file);
    kept = keptAboutHer(file);
    EXPECT_FALSE(kept.savedText || kept.keptIsoDate || kept.datingBasis);
}

struct CarryCase
{
    const char* name;
    QByteArray from;
    QByteArray to;
    CarryResult result;
    QByteArray expected; // what `to` holds afterwards
};

class CarrySavedDate : public ::testing::TestWithParam<CarryCase>
{};

const QByteArray kShipped = "[LastPeriodDate]\r\nValue=\r\n[WebMDWeek1]\r\nMonthData=new\r\n";

TEST_P(CarrySavedDate, CarriesEveryEntryAsItIs)
{
    const CarryCase& c = GetParam();
    WorkDir dir;
    WorkDir::writeBytes("Data/Mine.prd", c.from);
    WorkDir::writeBytes("Data/New.prd", c.to);
    IniFile to(QStringLiteral("Data/New.prd"));
    EXPECT_EQ(carrySavedDate(IniFile(QStringLiteral("Data/Mine.prd")), to), c.result);
    EXPECT_EQ(WorkDir::readBytes("Data/New.prd").toStdString(), c.expected.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Files, CarrySavedDate,
    ::testing::Values(
        CarryCase{
            "CopyAndBasisComeAlong",
            "[lastperioddate]\nValue=7.10.2026\nValueAsWritten=7.10.2026\nValueIsoDate=2026-10-07\n"
            "DatingBasis=dated by scan\n[WebMDWeek1]\nMonthData=old\n",
            kShipped, CarryResult::Carried,
            "[LastPeriodDate]\r\nValue=7.10.2026\r\nValueAsWritten=7.10.2026\r\nValueIsoDate=2026-10-07\r\n"
            "DatingBasis=dated by scan\r\n[WebMDWeek1]\r\nMonthData=new\r\n"},
        CarryCase{"TheWholeRecordComesAlong",
                  "[LastPeriodDate]\r\nValue=1/2/2026\r\nSchedule=US\r\nCalendarId=abcdefgh12\r\n"
                  "Outcome=Ended\r\nOutcomeDate=2026-03-01\r\n",
                  kShipped, CarryResult::Carried,
                  "[LastPeriodDate]\r\nValue=1/2/2026\r\nSchedule=US\r\nCalendarId=abcdefgh12\r\n"
                  "Outcome=Ended\r\nOutcomeDate=2026-03-01\r\n[WebMDWeek1]\r\nMonthData=new\r\n"},
        CarryCase{"OldEntryTakesAwayACopyItDoesNotHave", "[LastPeriodDate]\r\nValue=1/2/2026\r\n",
                  "[LastPeriodDate]\r\nValue=x\r\nValueIsoDate=2020-01-01\r\nDatingBasis=b\r\n",
                  CarryResult::Carried, "[LastPeriodDate]\r\nValue=1/2/2026\r\n"},
        CarryCase{"BlanksInsideQuotesSurvive", "[LastPeriodDate]\r\nValue=\"  1/2/2026 \"\r\n", kShipped,
                  CarryResult::Carried,
                  "[LastPeriodDate]\r\nValue=\"  1/2/2026 \"\r\n[WebMDWeek1]\r\nMonthData=new\r\n"},
        CarryCase{"EmptyValueIsCarried", "[LastPeriodDate]\r\nValue=\r\n",
                  "[LastPeriodDate]\r\nValue=1 Jan 2020\r\n", CarryResult::Carried,
                  "[LastPeriodDate]\r\nValue=\r\n"},
        CarryCase{"NoValueLeavesTheNewFileAlone", "[LastPeriodDate]\r\nValueIsoDate=2026-10-07\r\n", kShipped,
                  CarryResult::NothingSaved, kShipped},
        CarryCase{"UnrepresentableBasisIsNotCarriedQuietly",
                  "[LastPeriodDate]\r\nValue=1/2/2026\r\nDatingBasis=\xD8\xA8\xD9\x85\r\n",
                  "[LastPeriodDate]\r\nValue=\r\nText=caf\xE9\r\n", CarryResult::NotReadBack,
                  "[LastPeriodDate]\r\nValue=1/2/2026\r\nText=caf\xE9\r\nDatingBasis=??\r\n"}),
    RowName());

TEST(CarrySavedDate, UnreadableSourceLeavesTheNewFileAlone)
{
    WorkDir dir;
    WorkDir::writeBytes("Data/New.prd", kShipped);
    IniFile to(QStringLiteral("Data/New.prd"));
    ASSERT_EQ(mkfifo("Data/Fifo.prd", 0600), 0);
    ASSERT_TRUE(QDir().mkdir("Data/Folder.prd"));
    for (const char* from : {"Data/Missing.prd", "Nowhere/Data.prd", "Data/Fifo.prd", "Data/Folder.prd"}) {
        EXPECT_EQ(carrySavedDate(IniFile(QString::fromLatin1(from)), to), CarryResult::Unreadable) << from;
        EXPECT_EQ(WorkDir::readBytes("Data/New.prd"), kShipped) << from;
    }
}

} // namespace
} // namespace orvella
