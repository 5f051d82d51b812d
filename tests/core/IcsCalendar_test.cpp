#include "core/IcsCalendar.h"

#include "IcsReader.h"
#include "RowName.h"
#include "WorkDir.h"
#include "core/Error.h"

#include <QDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <ostream>
#include <sys/stat.h>

namespace orvella {
namespace {

using orvella::testing::PrintTo;
using orvella::testing::RowName;

using testing::icsPhysicalLines;
using testing::icsRead;
using testing::icsUnescapedText;
using testing::icsUnfoldedLines;

struct EscapeCase
{
    const char* name;
    const char16_t* text;
    const char16_t* escaped;
};

class IcsEscapeTest : public ::testing::TestWithParam<EscapeCase>
{};

TEST_P(IcsEscapeTest, EscapesTextValues)
{
    const EscapeCase& row = GetParam();
    EXPECT_EQ(icsEscapedText(QString::fromUtf16(row.text)), QString::fromUtf16(row.escaped));
}

INSTANTIATE_TEST_SUITE_P(
    Characters, IcsEscapeTest,
    ::testing::Values(EscapeCase{"Plain", u"Due date", u"Due date"},
                      EscapeCase{"CommaAndSemicolon", u"Down's, Edwards'; Patau's",
                                 u"Down's\\, Edwards'\\; Patau's"},
                      EscapeCase{"Backslash", u"a\\n", u"a\\\\n"},
                      EscapeCase{"LineBreaks", u"a\nb\r\nc\rd", u"a\\nb\\nc\\nd"},
                      EscapeCase{"ControlsDroppedTabKept", u"a\u0001b\tc\u007f", u"ab\tc"},
                      EscapeCase{"ColonAndQuoteStay", u"at: \"10+0\"", u"at: \"10+0\""},
                      EscapeCase{"NonAscii", u"Geburtstermin \u00e4 \u0661", u"Geburtstermin \u00e4 \u0661"}),
    RowName());

struct FoldCase
{
    const char* name;
    QByteArray line;
    int physicalLines;
};

class IcsFoldTest : public ::testing::TestWithParam<FoldCase>
{};

TEST_P(IcsFoldTest, FoldsAt75OctetsAndUnfoldsToTheSameLine)
{
    const FoldCase& row = GetParam();
    const QByteArray folded = icsFoldedLine(row.line);
    // The reader checks the length, the CRLF and that no UTF-8 sequence is split.
    const QList<QByteArray> physical = icsPhysicalLines(folded);
    EXPECT_EQ(physical.size(), row.physicalLines);
    for (qsizetype i = 1; i < physical.size(); ++i)
        EXPECT_TRUE(physical[i].startsWith(' ')) << "line " << i;
    EXPECT_EQ(icsUnfoldedLines(folded), QStringList{QString::fromUtf8(row.line)});
}

QByteArray repeated(const char* piece, int times)
{
    return QByteArray(piece).repeated(times);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, IcsFoldTest,
    ::testing::Values(FoldCase{"Short", "SUMMARY:Due date", 1}, FoldCase{"Exactly75", repeated("x", 75), 1},
                      FoldCase{"Octet76", repeated("x", 76), 2},
                      // 75 + 74 + 74 octets.
                      FoldCase{"ThreeLines", repeated("x", 223), 3},
                      FoldCase{"FourLines", repeated("x", 224), 4},
                      // Two-, three- and four-octet sequences falling across every fold position.
                      FoldCase{"TwoOctetCharacters", "D:" + repeated("\xc3\xa4", 80), 3},
                      FoldCase{"ThreeOctetCharacters", "D:x" + repeated("\xe2\x82\xac", 60), 3},
                      FoldCase{"FourOctetCharacters", "D:xy" + repeated("\xf0\x9f\x91\xb6", 40), 3}),
    RowName());

// Bytes that are not UTF-8 (a run of continuation bytes longer than a line) hold no place to back off
// to: they are cut where the line is full, and the fold still ends.
TEST(IcsFold, BytesThatAreNotUtf8AreCutWhereTheLineIsFull)
{
    const QByteArray line = repeated("\x80", 160);
    const QByteArray folded = icsFoldedLine(line);
    EXPECT_EQ(folded, line.left(75) + "\r\n " + line.mid(75, 74) + "\r\n " + line.mid(149) + "\r\n");
}

TEST(IcsCalendar, AllDayEventsReadBackWithExclusiveEndsAndTheirTexts)
{
    const QList<CalendarEvent> events{
        {QStringLiteral("due-date-20260101@orvella"),
         {2026, 10, 8},
         {2026, 10, 8},
         QStringLiteral("Due date"),
         QStringLiteral("Only a few babies arrive on this very day.\nSecond line, with a comma; and more")},
        // Ends on the last day of a year and of a leap February.
        {QStringLiteral("window@orvella"),
         {2026, 12, 1},
         {2026, 12, 31},
         QStringLiteral("Year end"),
         QString()},
        {QStringLiteral("leap@orvella"), {2028, 2, 1}, {2028, 2, 29}, QStringLiteral("Leap"), QString()},
    };
    const QDateTime stamp(QDate(2026, 3, 10), QTime(9, 30, 5), QTimeZone(3600));

    const testing::IcsComponent calendar = icsRead(icsCalendar(events, stamp));

    EXPECT_EQ(calendar.name, QStringLiteral("VCALENDAR"));
    ASSERT_NE(calendar.property("VERSION"), nullptr);
    EXPECT_EQ(calendar.property("VERSION")->value, QStringLiteral("2.0"));
    ASSERT_NE(calendar.property("PRODID"), nullptr);
    ASSERT_EQ(calendar.components.size(), events.size());

    const QStringList expectedEnds{"20261009", "20270101", "20280301"};
    const QStringList expectedStarts{"20261008", "20261201", "20280201"};
    for (qsizetype i = 0; i < events.size(); ++i) {
        const testing::IcsComponent& event = calendar.components[i];
        EXPECT_EQ(event.name, QStringLiteral("VEVENT"));
        for (const char* once : {"UID", "DTSTAMP", "DTSTART", "DTEND", "SUMMARY"})
            EXPECT_EQ(event.count(QLatin1String(once)), 1) << once << " in event " << i;
        EXPECT_EQ(event.property("UID")->value, events[i].uid);
        EXPECT_EQ(event.property("DTSTAMP")->value, QStringLiteral("20260310T083005Z"));
        EXPECT_EQ(event.property("DTSTART")->parameters.value("VALUE"), QStringLiteral("DATE"));
        EXPECT_EQ(event.property("DTSTART")->value, expectedStarts[i]);
        EXPECT_EQ(event.property("DTEND")->parameters.value("VALUE"), QStringLiteral("DATE"));
        EXPECT_EQ(event.property("DTEND")->value, expectedEnds[i]);
        EXPECT_EQ(icsUnescapedText(event.property("SUMMARY")->value), events[i].summary);
        const testing::IcsProperty* description = event.property("DESCRIPTION");
        EXPECT_EQ(description ? icsUnescapedText(description->value) : QString(), events[i].description);
    }
}

// Every export is a new version of its events, whatever the clock's time zone; a reminder comes at 9 in
// the morning the day before.
TEST(IcsCalendar, LaterFilesCarryLaterVersionsAndRemindersTheDayBefore)
{
    const QList<CalendarEvent> events{
        {QStringLiteral("a@orvella"), {2026, 10, 8}, {2026, 10, 8}, QStringLiteral("Due date"), {}, true},
        {QStringLiteral("b@orvella"),
         {2026, 10, 9},
         {2026, 10, 9},
         QStringLiteral("No reminder"),
         {},
         false}};
    const QDateTime earlier(QDate(2026, 3, 10), QTime(9, 30, 5), QTimeZone(3600));
    const QDateTime later(QDate(2026, 3, 10), QTime(8, 30, 6), QTimeZone::utc());

    const testing::IcsComponent first = icsRead(icsCalendar(events, earlier));
    const testing::IcsComponent second = icsRead(icsCalendar(events, later));
    ASSERT_EQ(first.components.size(), 2);
    ASSERT_EQ(second.components.size(), 2);
    const int sequence = first.components[0].property("SEQUENCE")->value.toInt();
    EXPECT_EQ(sequence, icsSequence(earlier));
    EXPECT_EQ(second.components[0].property("SEQUENCE")->value.toInt(), sequence + 1);
    EXPECT_EQ(icsSequence(QDateTime(QDate(2019, 6, 1), QTime(0, 0), QTimeZone::utc())), 0);

    ASSERT_EQ(first.components[0].components.size(), 1);
    const testing::IcsComponent& alarm = first.components[0].components[0];
    EXPECT_EQ(alarm.name, QStringLiteral("VALARM"));
    EXPECT_EQ(alarm.property("ACTION")->value, QStringLiteral("DISPLAY"));
    EXPECT_EQ(alarm.property("TRIGGER")->value, QStringLiteral("-PT15H"));
    EXPECT_EQ(alarm.property("TRIGGER")->parameters.value("RELATED"), QStringLiteral("START"));
    EXPECT_EQ(icsUnescapedText(alarm.property("DESCRIPTION")->value), QStringLiteral("Due date"));
    EXPECT_TRUE(first.components[1].components.isEmpty());
}

// The format writes years of four digits: a day past 31 December 9999 cannot be written, and a last day
// on it has no day after it to end on.
TEST(IcsCalendar, DaysAtTheEndOfTheCalendarAreWrittenOrLeftOut)
{
    const QList<CalendarEvent> events{
        {QStringLiteral("last-day@orvella"), {9999, 12, 31}, {9999, 12, 31}, QStringLiteral("Last day"), {}},
        {QStringLiteral("last-week@orvella"),
         {9999, 12, 25},
         {9999, 12, 31},
         QStringLiteral("Last week"),
         {}},
        {QStringLiteral("beyond@orvella"), {9999, 12, 30}, {10000, 1, 2}, QStringLiteral("Beyond"), {}},
        {QStringLiteral("invalid@orvella"), QDate(), QDate(), QStringLiteral("Invalid"), {}},
    };
    const QByteArray ics = icsCalendar(events, QDateTime::currentDateTimeUtc());
    EXPECT_FALSE(ics.contains("10000")) << ics.toStdString();
    const testing::IcsComponent calendar = icsRead(ics);
    ASSERT_EQ(calendar.components.size(), 2);
    EXPECT_EQ(calendar.components[0].property("DTSTART")->value, QStringLiteral("99991231"));
    EXPECT_EQ(calendar.components[0].property("DTEND"), nullptr);
    EXPECT_EQ(calendar.components[0].property("DURATION")->value, QStringLiteral("P1D"));
    EXPECT_EQ(calendar.components[1].property("DURATION")->value, QStringLiteral("P7D"));
}

TEST(IcsCalendar, SavingReplacesAFileWholeAndTellsAFailure)
{
    const testing::WorkDir work;
    testing::WorkDir::writeBytes(QStringLiteral("key-dates.ics"), QByteArray(5000, 'x'));
    saveIcsFile(QStringLiteral("key-dates.ics"), "BEGIN:VCALENDAR\r\n");
    EXPECT_EQ(testing::WorkDir::readBytes(QStringLiteral("key-dates.ics")),
              QByteArray("BEGIN:VCALENDAR\r\n"));

    try {
        saveIcsFile(QStringLiteral("missing/key-dates.ics"), "BEGIN:VCALENDAR\r\n");
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Unable to write to missing/key-dates.ics"));
    }
    EXPECT_FALSE(QDir(QStringLiteral("missing")).exists());
}

mode_t modeOf(const char* path)
{
    struct stat status = {};
    EXPECT_EQ(stat(path, &status), 0) << path;
    return status.st_mode & 07777;
}

// What she exports holds her dates: a new file is hers alone, whatever the umask; a file she already had
// keeps the permissions she gave it.
TEST(ExportFile, NewFilesArePrivateAndReplacementsKeepTheirMode)
{
    const testing::WorkDir work;
    const mode_t previous = umask(022);
    saveIcsFile(QStringLiteral("new.ics"), "BEGIN:VCALENDAR\r\n");
    EXPECT_EQ(modeOf("new.ics"), 0600u);

    testing::WorkDir::writeBytes(QStringLiteral("shared.ics"), "old");
    ASSERT_EQ(chmod("shared.ics", 0640), 0);
    saveIcsFile(QStringLiteral("shared.ics"), "BEGIN:VCALENDAR\r\n");
    EXPECT_EQ(modeOf("shared.ics"), 0640u);
    EXPECT_EQ(testing::WorkDir::readBytes(QStringLiteral("shared.ics")), QByteArray("BEGIN:VCALENDAR\r\n"));
    umask(previous);
}

} // namespace
} // namespace orvella
