#include "core/DatePattern.h"

#include "RowName.h"
#include "core/ShortDate.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace orvella {
namespace {

using orvella::testing::PrintTo;
using orvella::testing::RowName;

using Kind = DatePatternPiece::Kind;

struct Piece
{
    Kind kind;
    const char* text;
    const char* source;
};

struct SplitCase
{
    const char* name;
    const char* pattern;
    std::vector<Piece> pieces;
};

class DatePatternSplitTest : public ::testing::TestWithParam<SplitCase>
{};

TEST_P(DatePatternSplitTest, GivesThePiecesInOrder)
{
    const SplitCase& row = GetParam();
    const QList<DatePatternPiece> pieces = splitDatePattern(QString::fromUtf8(row.pattern));
    ASSERT_EQ(pieces.size(), static_cast<qsizetype>(row.pieces.size()));
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const Piece& expected = row.pieces[static_cast<std::size_t>(i)];
        EXPECT_EQ(pieces[i].kind, expected.kind) << i;
        EXPECT_EQ(pieces[i].text, QString::fromUtf8(expected.text)) << i;
        EXPECT_EQ(pieces[i].source, QString::fromUtf8(expected.source)) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, DatePatternSplitTest,
    ::testing::Values(
        SplitCase{"NumbersAndSlashes",
                  "M/d/yyyy",
                  {{Kind::Month, "M", "M"},
                   {Kind::Literal, "/", "/"},
                   {Kind::Day, "d", "d"},
                   {Kind::Literal, "/", "/"},
                   {Kind::Year, "yyyy", "yyyy"}}},
        SplitCase{"WeekdayAndMonthName",
                  "dddd, d MMMM yyyy",
                  {{Kind::Weekday, "dddd", "dddd"},
                   {Kind::Literal, ", ", ", "},
                   {Kind::Day, "d", "d"},
                   {Kind::Literal, " ", " "},
                   {Kind::Month, "MMMM", "MMMM"},
                   {Kind::Literal, " ", " "},
                   {Kind::Year, "yyyy", "yyyy"}}},
        // Quoted letters are text, and they join the literal beside them.
        SplitCase{"QuotedLettersJoinTheirNeighbours",
                  "dd.MM.yyyy 'г.'",
                  {{Kind::Day, "dd", "dd"},
                   {Kind::Literal, ".", "."},
                   {Kind::Month, "MM", "MM"},
                   {Kind::Literal, ".", "."},
                   {Kind::Year, "yyyy", "yyyy"},
                   {Kind::Literal, " г.", " 'г.'"}}},
        SplitCase{"TwoQuotesAreOneQuote",
                  "d''MM",
                  {{Kind::Day, "d", "d"}, {Kind::Literal, "'", "''"}, {Kind::Month, "MM", "MM"}}},
        SplitCase{"QuoteInsideQuotes",
                  "'o''clock' h",
                  {{Kind::Literal, "o'clock ", "'o''clock' "}, {Kind::Other, "h", "h"}}},
        // An open quote runs to the end, and is closed when written back.
        SplitCase{
            "OpenQuoteIsClosed", "yy 'year", {{Kind::Year, "yy", "yy"}, {Kind::Literal, " year", " 'year'"}}},
        SplitCase{"NonAsciiLettersAreText",
                  "yyyy\u5e74M\u6708d\u65e5",
                  {{Kind::Year, "yyyy", "yyyy"},
                   {Kind::Literal, "\u5e74", "\u5e74"},
                   {Kind::Month, "M", "M"},
                   {Kind::Literal, "\u6708", "\u6708"},
                   {Kind::Day, "d", "d"},
                   {Kind::Literal, "\u65e5", "\u65e5"}}}),
    RowName());

// Written back, the pieces are the pattern they came from, for every pattern the locales have.
TEST(DatePattern, EveryLocalePatternWritesBackAsItWas)
{
    const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    ASSERT_GT(locales.size(), 300);
    for (const QLocale& locale : locales) {
        for (const auto format : {QLocale::ShortFormat, QLocale::LongFormat, QLocale::NarrowFormat}) {
            const QString pattern = locale.dateFormat(format);
            ASSERT_EQ(joinDatePattern(splitDatePattern(pattern)), pattern) << locale.name().toStdString();
            // What Qt writes by the pattern, it writes by the pieces' sources too.
            const QDate day(2026, 10, 7);
            QString shown;
            for (const DatePatternPiece& piece : splitDatePattern(pattern))
                shown += piece.isField() ? locale.toString(day, piece.source) : piece.text;
            ASSERT_EQ(shown, locale.toString(day, pattern)) << locale.name().toStdString();
        }
    }
}

struct MediumCase
{
    const char* locale;
    const char* shown;
};

void PrintTo(const MediumCase& row, std::ostream* os)
{
    *os << row.locale;
}

class MediumDateTest : public ::testing::TestWithParam<MediumCase>
{};

// A date in a sentence: the long form without the weekday, the month's name short.
TEST_P(MediumDateTest, DropsTheWeekdayAndShortensTheMonth)
{
    const QLocale locale(QLatin1String(GetParam().locale));
    EXPECT_EQ(locale.toString(QDate(2026, 10, 7), mediumDatePattern(locale)),
              QString::fromUtf8(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(Locales, MediumDateTest,
                         ::testing::Values(MediumCase{"en_GB", "7 Oct 2026"},
                                           MediumCase{"en_US", "Oct 7, 2026"},
                                           MediumCase{"de_DE", "7. Okt. 2026"},
                                           MediumCase{"C", "7 Oct 2026"}),
                         [](const auto& p) { return std::string(p.param.locale); });

} // namespace
} // namespace orvella
