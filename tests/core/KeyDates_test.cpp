#include "core/KeyDates.h"

#include <QSet>

#include <gtest/gtest.h>

namespace orvella {
namespace {

const QDate kLastPeriod(2026, 1, 1);

const KeyDate* find(const QList<KeyDate>& dates, const char* id)
{
    for (const KeyDate& date : dates) {
        if (date.id == QLatin1String(id))
            return &date;
    }
    ADD_FAILURE() << "no key date " << id;
    return nullptr;
}

// The list must agree with the rules the summary and the week view use, and hold together as a list.
TEST(KeyDates, AgreeWithThePregnancyRulesAndWithThemselves)
{
    const QList<KeyDate> dates = keyDates(kLastPeriod);
    ASSERT_FALSE(dates.isEmpty());

    QSet<QString> ids;
    for (qsizetype i = 0; i < dates.size(); ++i) {
        const KeyDate& date = dates[i];
        EXPECT_FALSE(ids.contains(date.id)) << "id twice: " << date.id.toStdString();
        ids.insert(date.id);
        EXPECT_EQ(date.first, kLastPeriod.addDays(date.firstAge.totalDays())) << date.id.toStdString();
        EXPECT_EQ(date.last, kLastPeriod.addDays(date.lastAge.totalDays())) << date.id.toStdString();
        EXPECT_LE(date.first, date.last) << date.id.toStdString();
        EXPECT_TRUE(date.note.contains(QStringLiteral("usually"))) << date.id.toStdString();
        if (i > 0) {
            EXPECT_LE(dates[i - 1].first, date.first) << "out of order at " << date.id.toStdString();
        }
    }

    EXPECT_EQ(find(dates, "due-date")->first, dueDate(kLastPeriod));
    EXPECT_EQ(find(dates, "due-window")->last, dueDate(kLastPeriod).addDays(14));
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

TEST(KeyDates, AgesAreWrittenAsWeeksPlusDays)
{
    EXPECT_EQ(shortAgeText({10, 0}), QStringLiteral("10+0"));
    const QList<KeyDate> dates = keyDates(kLastPeriod);
    EXPECT_EQ(ageRangeText(*find(dates, "combined-screening")), QStringLiteral("11+2 to 14+1"));
    EXPECT_EQ(ageRangeText(*find(dates, "term")), QStringLiteral("37+0"));
}

// Exporting the same pregnancy twice gives the same UIDs; another pregnancy gets its own.
TEST(KeyDates, CalendarEventsHaveUidsStablePerPregnancy)
{
    const QList<KeyDate> dates = keyDates(kLastPeriod);
    const QList<CalendarEvent> events = keyDateEvents(dates, kLastPeriod);
    ASSERT_EQ(events.size(), dates.size());
    const QList<CalendarEvent> again = keyDateEvents(keyDates(kLastPeriod), kLastPeriod);
    const QList<CalendarEvent> other =
        keyDateEvents(keyDates(kLastPeriod.addDays(1)), kLastPeriod.addDays(1));
    QSet<QString> uids;
    for (qsizetype i = 0; i < events.size(); ++i) {
        uids.insert(events[i].uid);
        EXPECT_EQ(events[i].uid, again[i].uid);
        EXPECT_NE(events[i].uid, other[i].uid);
        EXPECT_EQ(events[i].first, dates[i].first);
        EXPECT_EQ(events[i].last, dates[i].last);
        EXPECT_EQ(events[i].summary, dates[i].title);
        EXPECT_TRUE(events[i].description.startsWith(dates[i].note));
        EXPECT_TRUE(events[i].description.contains(ageRangeText(dates[i])));
    }
    EXPECT_EQ(uids.size(), events.size());
}

} // namespace
} // namespace orvella
