#include "core/KeyDates.h"

#include "IcsReader.h"
#include "RowName.h"

#include <QSet>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace orvella {
namespace {

using orvella::testing::PrintTo;
using orvella::testing::RowName;

using testing::IcsComponent;
using testing::icsRead;
using testing::icsUnescapedText;

const QDate kLastPeriod(2026, 1, 1);
const QLocale kUs(QLocale::English, QLocale::UnitedStates);

const KeyDate* find(const QList<KeyDate>& dates, const char* id)
{
    for (const KeyDate& date : dates) {
        if (date.id == QLatin1String(id))
            return &date;
    }
    return nullptr;
}

QSet<QString> idsOf(const QList<KeyDate>& dates)
{
    QSet<QString> ids;
    for (const KeyDate& date : dates)
        ids.insert(date.id);
    return ids;
}

class KeyDatesBySchedule : public ::testing::TestWithParam<CareSchedule>
{};

// Under every schedule the list must agree with the rules the summary and the week view use, and hold
// together as a list.
TEST_P(KeyDatesBySchedule, AgreeWithThePregnancyRulesAndWithThemselves)
{
    const QList<KeyDate> dates = keyDates(kLastPeriod, GetParam());
    ASSERT_FALSE(dates.isEmpty());

    QSet<QString> ids;
    for (qsizetype i = 0; i < dates.size(); ++i) {
        const KeyDate& date = dates[i];
        SCOPED_TRACE(date.id.toStdString());
        EXPECT_FALSE(ids.contains(date.id)) << "id twice";
        ids.insert(date.id);
        EXPECT_EQ(date.countedFrom, KeyDate::CountedFrom::LastPeriod);
        EXPECT_EQ(date.first, kLastPeriod.addDays(date.firstAge.totalDays()));
        EXPECT_EQ(date.last, kLastPeriod.addDays(date.lastAge.totalDays()));
        EXPECT_LE(date.first, date.last);
        EXPECT_TRUE(date.note.contains(QStringLiteral("usually"))) << date.note.toStdString();
        if (i > 0) {
            EXPECT_LE(dates[i - 1].first, date.first) << "out of order";
        }
    }

    EXPECT_EQ(find(dates, "due-date")->first, dueDate(kLastPeriod));
    for (const auto& [id, trimester] :
         {std::pair{"second-trimester", Trimester::Second}, std::pair{"third-trimester", Trimester::Third}}) {
        const qint64 age = find(dates, id)->firstAge.totalDays();
        EXPECT_EQ(trimesterOfAge(age), trimester) << id;
        EXPECT_NE(trimesterOfAge(age - 1), trimester) << id << " starts late";
    }
    const QDate past42 = find(dates, "past-42-weeks")->first;
    EXPECT_TRUE(pregnancyFacts(kLastPeriod, past42).postTerm);
    EXPECT_FALSE(pregnancyFacts(kLastPeriod, past42.addDays(-1)).postTerm);
}

// The due window's words say the span it covers, counted from the due date.
TEST_P(KeyDatesBySchedule, TheDueWindowSaysItsOwnSpan)
{
    const QList<KeyDate> dates = keyDates(kLastPeriod, GetParam());
    const KeyDate* window = find(dates, "due-window");
    ASSERT_NE(window, nullptr);
    const QDate due = dueDate(kLastPeriod);
    const qint64 before = window->first.daysTo(due);
    const qint64 after = due.daysTo(window->last);
    ASSERT_EQ(before % 7, 0);
    ASSERT_EQ(after % 7, 0);
    EXPECT_TRUE(window->note.contains(QStringLiteral("from %1 weeks before the due date to %2 weeks after it")
                                          .arg(before / 7)
                                          .arg(after / 7)))
        << window->note.toStdString();
    EXPECT_EQ(window->firstAge.totalDays(), 37 * 7) << "term";
    EXPECT_EQ(window->lastAge.totalDays(), 42 * 7) << "post-term";
}

// A schedule's list names no other country; the general one names none.
TEST_P(KeyDatesBySchedule, CarryOnlyTheirOwnCountrysDates)
{
    const CareSchedule schedule = GetParam();
    for (const KeyDate& date : keyDates(kLastPeriod, schedule)) {
        const QString text = date.title + u' ' + date.note;
        if (schedule != CareSchedule::UK) {
            EXPECT_FALSE(text.contains(QStringLiteral("(UK)")) || text.contains(QStringLiteral("In the UK")))
                << date.title.toStdString();
        }
        if (schedule != CareSchedule::US) {
            EXPECT_FALSE(text.contains(QStringLiteral("(US)")) || text.contains(QStringLiteral("In the US")))
                << date.title.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Schedules, KeyDatesBySchedule,
                         ::testing::Values(CareSchedule::UK, CareSchedule::US, CareSchedule::General),
                         [](const auto& p) { return scheduleName(p.param).toStdString(); });

// Each date's window under each schedule, as the NHS, NICE and UKHSA (UK), ACOG and the CDC (US) give
// it; a date without a window is absent from that schedule.
struct WindowCase
{
    const char* name;
    CareSchedule schedule;
    const char* id;
    std::optional<std::pair<int, int>> ages; // first and last age in days; none when absent
    const char* titleHas = "";
};

constexpr std::pair<int, int> span(int firstWeeks, int firstDays, int lastWeeks, int lastDays)
{
    return {firstWeeks * 7 + firstDays, lastWeeks * 7 + lastDays};
}

class KeyDateWindows : public ::testing::TestWithParam<WindowCase>
{};

TEST_P(KeyDateWindows, FollowTheirScheduleOfCare)
{
    const WindowCase& row = GetParam();
    const QList<KeyDate> dates = keyDates(kLastPeriod, row.schedule);
    const KeyDate* date = find(dates, row.id);
    if (!row.ages) {
        EXPECT_EQ(date, nullptr) << "listed: " << date->title.toStdString();
        return;
    }
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->firstAge.totalDays(), row.ages->first);
    EXPECT_EQ(date->lastAge.totalDays(), row.ages->second);
    EXPECT_TRUE(date->title.contains(QLatin1String(row.titleHas))) << date->title.toStdString();
}

using enum CareSchedule;
INSTANTIATE_TEST_SUITE_P(
    Timings, KeyDateWindows,
    ::testing::Values(
        WindowCase{"FirstAppointmentByTenWeeksUk", UK, "first-appointment", span(4, 0, 10, 0), "by 10 weeks"},
        WindowCase{"FirstAppointmentByTenWeeksUs", US, "first-appointment", span(4, 0, 10, 0), "by 10 weeks"},
        WindowCase{"FirstAppointmentByTenWeeksGeneral", General, "first-appointment", span(4, 0, 10, 0),
                   "by 10 weeks"},
        WindowCase{"CombinedScreeningIsTheUks", UK, "screening", span(11, 2, 14, 1),
                   "Combined screening (UK)"},
        WindowCase{"CellFreeDnaFromTenWeeksUs", US, "screening", span(10, 0, 10, 0), "Cell-free DNA"},
        WindowCase{"FirstTrimesterScreeningGeneral", General, "screening", span(11, 0, 13, 6),
                   "where offered"},
        WindowCase{"AspirinFromTwelveWeeksUk", UK, "aspirin", span(12, 0, 12, 0), "if advised"},
        WindowCase{"AspirinFromTwelveWeeksUs", US, "aspirin", span(12, 0, 12, 0), "if advised"},
        WindowCase{"WhoopingCoughUk16To32", UK, "whooping-cough", span(16, 0, 32, 0), "(UK)"},
        WindowCase{"TdapThrough36Plus6", US, "whooping-cough", span(27, 0, 36, 6), "Tdap"},
        WindowCase{"MidPregnancyScanUk", UK, "anatomy-scan", span(18, 0, 20, 6), "Mid-pregnancy scan (UK)"},
        WindowCase{"AnatomyScanUs18To22", US, "anatomy-scan", span(18, 0, 22, 6), "Anatomy scan (US)"},
        WindowCase{"BloodTestsAt28Uk", UK, "blood-tests-28", span(28, 0, 28, 0), "28"},
        WindowCase{"BloodTestsAt28Us", US, "blood-tests-28", span(28, 0, 28, 0), "28"},
        WindowCase{"AntiDAt28Uk", UK, "anti-d", span(28, 0, 28, 0), "negative"},
        WindowCase{"RhImmuneGlobulinAt28Us", US, "anti-d", span(28, 0, 28, 0), "Rh immune globulin"},
        WindowCase{"AntiDAt28General", General, "anti-d", span(28, 0, 28, 0), "negative"},
        WindowCase{"RsvFrom28Uk", UK, "rsv", span(28, 0, 28, 0), "(UK)"},
        WindowCase{"Rsv32Through36Plus6Us", US, "rsv", span(32, 0, 36, 6), "(US)"},
        WindowCase{"NoRsvInTheGeneralSchedule", General, "rsv", std::nullopt},
        WindowCase{"GroupBStrepSwabUs", US, "group-b-strep", span(36, 0, 37, 6), "(US)"},
        WindowCase{"NoRoutineGroupBStrepSwabUk", UK, "group-b-strep", std::nullopt},
        WindowCase{"InductionOfferedAt41Uk", UK, "induction", span(41, 0, 41, 0), "induction offered"},
        WindowCase{"InductionConsideredAt41Us", US, "induction", span(41, 0, 41, 0), "induction considered"},
        WindowCase{"InductionDiscussedAt41General", General, "induction", span(41, 0, 41, 0),
                   "induction discussed"}),
    RowName());

// The flu vaccine belongs to the flu season: the UK and the US list the days of the pregnancy (from
// when it is usually known, 4+0, to the due date) that fall from September to March.
struct FluCase
{
    const char* name;
    QDate lastPeriod;
    CareSchedule schedule;
    QList<std::pair<QDate, QDate>> windows;
};

class FluVaccineDates : public ::testing::TestWithParam<FluCase>
{};

TEST_P(FluVaccineDates, FollowTheFluSeason)
{
    const FluCase& row = GetParam();
    QList<std::pair<QDate, QDate>> windows;
    for (const KeyDate& date : keyDates(row.lastPeriod, row.schedule)) {
        if (date.id.startsWith(QStringLiteral("flu-vaccine"))) {
            windows.append({date.first, date.last});
            EXPECT_EQ(date.firstAge.totalDays(), row.lastPeriod.daysTo(date.first));
        }
    }
    ASSERT_EQ(windows.size(), row.windows.size());
    for (qsizetype i = 0; i < windows.size(); ++i) {
        EXPECT_EQ(windows[i].first, row.windows[i].first) << i;
        EXPECT_EQ(windows[i].second, row.windows[i].second) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Seasons, FluVaccineDates,
    ::testing::Values(
        // Known on 29 January, due 8 October: the end of one season and the start of the next.
        FluCase{"EndOfOneSeasonAndStartOfTheNext",
                {2026, 1, 1},
                UK,
                {{{2026, 1, 29}, {2026, 3, 31}}, {{2026, 9, 1}, {2026, 10, 8}}}},
        // Known on 29 May, due 5 February: from September to the due date.
        FluCase{"SeasonStartsMidPregnancy", {2026, 5, 1}, US, {{{2026, 9, 1}, {2027, 2, 5}}}},
        // Known on 13 July, due 22 March: the whole season's first months.
        FluCase{"DueBeforeTheSeasonEnds", {2025, 6, 15}, UK, {{{2025, 9, 1}, {2026, 3, 22}}}},
        // Known on 29 April, just after one season; due 6 January, in the next.
        FluCase{"KnownJustAfterTheSeason", {2026, 4, 1}, US, {{{2026, 9, 1}, {2027, 1, 6}}}},
        FluCase{"AnyStageWhereTheSeasonIsNotKnown", {2026, 1, 1}, General, {{{2026, 1, 29}, {2026, 10, 8}}}}),
    RowName());

TEST(KeyDates, AgesAreWrittenAsWeeksPlusDays)
{
    EXPECT_EQ(shortAgeText({10, 0}), QStringLiteral("10+0"));
    const QList<KeyDate> dates = keyDates(kLastPeriod, CareSchedule::UK);
    EXPECT_EQ(ageRangeText(*find(dates, "screening")), QStringLiteral("11+2 to 14+1"));
    EXPECT_EQ(ageRangeText(*find(dates, "term")), QStringLiteral("37+0"));
}

TEST(KeyDates, AfterTheBirthComeTheChecksOfTheSchedule)
{
    const QDate birth(2026, 10, 5);
    const QList<KeyDate> uk = postnatalDates(birth, CareSchedule::UK);
    ASSERT_EQ(uk.size(), 1);
    EXPECT_EQ(uk[0].first, birth.addDays(42));
    EXPECT_EQ(uk[0].last, birth.addDays(56));
    EXPECT_EQ(ageRangeText(uk[0]), QStringLiteral("6 to 8 weeks after the birth"));
    EXPECT_EQ(postnatalDates(birth, CareSchedule::General).size(), 1);

    const QList<KeyDate> us = postnatalDates(birth, CareSchedule::US);
    ASSERT_EQ(us.size(), 2);
    EXPECT_EQ(us[0].first, birth);
    EXPECT_EQ(us[0].last, birth.addDays(21));
    EXPECT_EQ(ageRangeText(us[0]), QStringLiteral("within 3 weeks of the birth"));
    EXPECT_EQ(us[1].last, birth.addDays(84));
    EXPECT_TRUE(us[1].title.contains(QStringLiteral("by 12 weeks")));
    for (const KeyDate& date : uk + us)
        EXPECT_EQ(date.countedFrom, KeyDate::CountedFrom::Birth);
}

// Once the pregnancy is over nothing of it is listed: after a birth only the checks that follow it,
// after any other end nothing at all.
TEST(KeyDatesListing, AfterTheEndNothingOfThePregnancyIsListed)
{
    const QSet<QString> pregnancy = idsOf(keyDates(kLastPeriod, CareSchedule::US)) +
                                    idsOf(keyDates(kLastPeriod, CareSchedule::UK)) +
                                    idsOf(keyDates(kLastPeriod, CareSchedule::General));
    for (const CareSchedule schedule : {CareSchedule::UK, CareSchedule::US, CareSchedule::General}) {
        SCOPED_TRACE(scheduleName(schedule).toStdString());
        const KeyDatesListing ongoing = keyDatesListing(kLastPeriod, {}, schedule, {}, kUs);
        EXPECT_EQ(idsOf(ongoing.dates), idsOf(keyDates(kLastPeriod, schedule)));
        EXPECT_TRUE(ongoing.introLines.front().startsWith(QStringLiteral("Due date: ")));

        // Born early, at 30 weeks: nothing that was still to come in the pregnancy remains.
        const QDate birth = kLastPeriod.addDays(qint64{30} * 7);
        const KeyDatesListing born =
            keyDatesListing(kLastPeriod, {}, schedule, {PregnancyOutcome::Born, birth}, kUs);
        ASSERT_FALSE(born.dates.isEmpty());
        for (const KeyDate& date : born.dates) {
            EXPECT_FALSE(pregnancy.contains(date.id)) << date.id.toStdString();
            EXPECT_GE(date.first, birth);
        }
        EXPECT_FALSE(born.introLines.join(u' ').contains(QStringLiteral("Due date")));

        const KeyDatesListing ended = keyDatesListing(
            kLastPeriod, {}, schedule, {PregnancyOutcome::Ended, kLastPeriod.addDays(60)}, kUs);
        EXPECT_TRUE(ended.dates.isEmpty());
        EXPECT_FALSE(ended.emptyText.isEmpty());
        EXPECT_TRUE(ended.introLines.isEmpty());
    }
}

// A last period so late that dates would fall after 31 December 9999: those are left out, and every
// date the calendar file gets is one it can write.
TEST(KeyDates, NoDateAfterTheLastDayACalendarCanHold)
{
    const QDate lastPeriod(9999, 6, 1);
    const QList<KeyDate> dates = keyDates(lastPeriod, CareSchedule::US);
    ASSERT_FALSE(dates.isEmpty());
    EXPECT_EQ(find(dates, "due-date"), nullptr) << "8 March 10000";
    for (const KeyDate& date : dates)
        EXPECT_LE(date.last, QDate(9999, 12, 31)) << date.id.toStdString();

    const KeyDatesListing listing = keyDatesListing(lastPeriod, {}, CareSchedule::US, {}, kUs);
    const QByteArray ics =
        icsCalendar(keyDateEvents(listing.dates, {QStringLiteral("abc12345"), lastPeriod, true, false}),
                    QDateTime(QDate(2026, 1, 1), QTime(0, 0), QTimeZone::utc()));
    const IcsComponent calendar = icsRead(ics);
    ASSERT_EQ(calendar.components.size(), listing.dates.size());
    for (const IcsComponent& event : calendar.components) {
        for (const char* name : {"DTSTART", "DTEND"}) {
            if (const testing::IcsProperty* p = event.property(QLatin1String(name))) {
                EXPECT_EQ(p->value.size(), 8) << name << " " << p->value.toStdString();
                EXPECT_TRUE(QDate::fromString(p->value, QStringLiteral("yyyyMMdd")).isValid());
            }
        }
    }
}

// ---- Exporting ----

QMap<QString, const IcsComponent*> byUid(const IcsComponent& calendar)
{
    QMap<QString, const IcsComponent*> events;
    for (const IcsComponent& event : calendar.components)
        events.insert(event.property(QStringLiteral("UID"))->value, &event);
    return events;
}

// Two exports of one pregnancy around a re-dating by scan: the same events, by UID, at their new dates,
// each a later version of the one before.
TEST(KeyDateEvents, ARedatedPregnancyUpdatesItsEventsInPlace)
{
    const QString id = QStringLiteral("k3v9x0q2m8a7c6d5e4f3g2h1j0");
    const QDate redated = kLastPeriod.addDays(9);
    const QDateTime firstStamp(QDate(2026, 2, 1), QTime(10, 0), QTimeZone::utc());
    const QDateTime secondStamp = firstStamp.addSecs(3600);
    const KeyDateExport how{id, QDate(2026, 1, 1), false, false};
    const IcsComponent first =
        icsRead(icsCalendar(keyDateEvents(keyDates(kLastPeriod, CareSchedule::UK), how), firstStamp));
    const IcsComponent second =
        icsRead(icsCalendar(keyDateEvents(keyDates(redated, CareSchedule::UK), how), secondStamp));

    const auto before = byUid(first);
    const auto after = byUid(second);
    ASSERT_EQ(before.size(), first.components.size()) << "a UID twice";
    ASSERT_EQ(before.keys(), after.keys());
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        EXPECT_TRUE(it.key().endsWith(QStringLiteral("-%1@orvella").arg(id)));
        EXPECT_FALSE(it.key().contains(QStringLiteral("2026"))) << "the UID holds no date";
        const IcsComponent& old = *it.value();
        const IcsComponent& now = *after.value(it.key());
        EXPECT_GT(now.property(QStringLiteral("SEQUENCE"))->value.toInt(),
                  old.property(QStringLiteral("SEQUENCE"))->value.toInt());
        EXPECT_GT(now.property(QStringLiteral("DTSTAMP"))->value,
                  old.property(QStringLiteral("DTSTAMP"))->value);
        const QDate oldStart =
            QDate::fromString(old.property(QStringLiteral("DTSTART"))->value, QStringLiteral("yyyyMMdd"));
        const QDate newStart =
            QDate::fromString(now.property(QStringLiteral("DTSTART"))->value, QStringLiteral("yyyyMMdd"));
        if (!it.key().startsWith(QStringLiteral("flu-vaccine"))) {
            EXPECT_EQ(oldStart.daysTo(newStart), 9);
        }
    }

    // Another pregnancy names its own events.
    const KeyDateExport other{QStringLiteral("otherpregnancy01"), QDate(2026, 1, 1), false, false};
    const QList<CalendarEvent> theirs = keyDateEvents(keyDates(kLastPeriod, CareSchedule::UK), other);
    for (const CalendarEvent& event : theirs)
        EXPECT_FALSE(before.contains(event.uid)) << event.uid.toStdString();
}

// The UK's and the US's version of a date are one event: choosing the other schedule and exporting
// again moves it rather than adding a second.
TEST(KeyDateEvents, AScheduleChangeKeepsTheUidOfTheSameKindOfDate)
{
    const KeyDateExport how{QStringLiteral("abcdefgh"), kLastPeriod, false, false};
    const QList<CalendarEvent> uk = keyDateEvents(keyDates(kLastPeriod, CareSchedule::UK), how);
    const QList<CalendarEvent> us = keyDateEvents(keyDates(kLastPeriod, CareSchedule::US), how);
    const auto uidOf = [](const QList<CalendarEvent>& events, const QString& summaryPart) {
        for (const CalendarEvent& event : events) {
            if (event.summary.contains(summaryPart))
                return event.uid;
        }
        return QString();
    };
    EXPECT_EQ(uidOf(uk, QStringLiteral("Mid-pregnancy scan (UK)")),
              uidOf(us, QStringLiteral("Anatomy scan (US)")));
    EXPECT_EQ(uidOf(uk, QStringLiteral("Whooping cough vaccine (UK)")), uidOf(us, QStringLiteral("Tdap")));
}

struct PastCase
{
    const char* name;
    bool includePast;
    bool remind;
};

class KeyDateEventChoices : public ::testing::TestWithParam<PastCase>
{};

// On 1 May 2026 (17+0) the dates up to the combined screening are over.
TEST_P(KeyDateEventChoices, PastDatesAndRemindersAsSheChose)
{
    const PastCase& row = GetParam();
    const QDate today(2026, 5, 1);
    const QList<KeyDate> dates = keyDates(kLastPeriod, CareSchedule::UK);
    const QList<CalendarEvent> events =
        keyDateEvents(dates, {QStringLiteral("abcdefgh"), today, row.includePast, row.remind});
    const IcsComponent calendar = icsRead(icsCalendar(events, QDateTime::currentDateTimeUtc()));
    ASSERT_EQ(calendar.components.size(), events.size());

    qsizetype past = 0;
    for (const KeyDate& date : dates)
        past += date.isPast(today) ? 1 : 0;
    ASSERT_GT(past, 0);
    EXPECT_EQ(events.size(), row.includePast ? dates.size() : dates.size() - past);

    for (const IcsComponent& event : calendar.components) {
        const QString summary = icsUnescapedText(event.property(QStringLiteral("SUMMARY"))->value);
        const QDate end =
            QDate::fromString(event.property(QStringLiteral("DTEND"))->value, QStringLiteral("yyyyMMdd"));
        const bool isPast = end <= today;
        SCOPED_TRACE(summary.toStdString());
        EXPECT_EQ(summary.endsWith(QStringLiteral(" (past)")), isPast);
        const bool hasAlarm = !event.components.isEmpty();
        EXPECT_EQ(hasAlarm, row.remind && !isPast);
        if (hasAlarm) {
            const IcsComponent& alarm = event.components.front();
            EXPECT_EQ(alarm.name, QStringLiteral("VALARM"));
            EXPECT_EQ(alarm.property(QStringLiteral("ACTION"))->value, QStringLiteral("DISPLAY"));
            EXPECT_EQ(alarm.property(QStringLiteral("TRIGGER"))->value, QStringLiteral("-PT15H"));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Choices, KeyDateEventChoices,
                         ::testing::Values(PastCase{"PastLeftOutNoReminders", false, false},
                                           PastCase{"PastMarkedNoReminders", true, false},
                                           PastCase{"PastLeftOutRemindersTheDayBefore", false, true},
                                           PastCase{"PastMarkedRemindersOnlyForWhatIsToCome", true, true}),
                         RowName());

TEST(KeyDateEvents, SayWhenAndWhatInTheirDescription)
{
    const QList<KeyDate> dates = keyDates(kLastPeriod, CareSchedule::US);
    const QList<CalendarEvent> events =
        keyDateEvents(dates, {QStringLiteral("abcdefgh"), kLastPeriod, true, false});
    ASSERT_EQ(events.size(), dates.size());
    for (qsizetype i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].first, dates[i].first);
        EXPECT_EQ(events[i].last, dates[i].last);
        EXPECT_EQ(events[i].summary, dates[i].title);
        EXPECT_TRUE(events[i].description.startsWith(dates[i].note));
        EXPECT_TRUE(events[i].description.contains(ageRangeText(dates[i])));
    }
    const QList<CalendarEvent> after = keyDateEvents(postnatalDates(QDate(2026, 10, 5), CareSchedule::UK),
                                                     {QStringLiteral("abcdefgh"), kLastPeriod});
    ASSERT_EQ(after.size(), 1);
    EXPECT_EQ(after[0].uid, QStringLiteral("postnatal-check-abcdefgh@orvella"));
    EXPECT_TRUE(after[0].description.contains(QStringLiteral("6 to 8 weeks after the birth")));
}

} // namespace
} // namespace orvella
