#include "core/IcsCalendar.h"

#include "IcsReader.h"
#include "WorkDir.h"
#include "core/Error.h"

#include <QDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <ostream>

namespace orvella {
namespace {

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

void PrintTo(const EscapeCase& row, std::ostream* os)
{
    *os << row.name;
}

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
    [](const auto& p) { return std::string(p.param.name); });

struct FoldCase
{
    const char* name;
    QByteArray line;
    int physicalLines;
};

void PrintTo(const FoldCase& row, std::ostream* os)
{
    *os << row.name;
}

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
    [](const auto& p) { return std::string(p.param.name); });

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

} // namespace
} // namespace orvella
