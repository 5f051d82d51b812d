#include "core/ShortDate.h"

#include "core/Error.h"

#include <gtest/gtest.h>

namespace orvella {
namespace {

QList<QLocale> everyLocale()
{
    return QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
}

TEST(ShortDate, EveryLocaleReadsBackTheDayItWrote)
{
    const QList<QDate> days{QDate(1900, 1, 1),  QDate(1926, 12, 1), QDate(1999, 12, 31), QDate(2000, 2, 29),
                            QDate(2026, 1, 2),  QDate(2026, 12, 1), QDate(2069, 7, 4),   QDate(2100, 3, 1),
                            QDate(5000, 6, 15), QDate(9999, 12, 31)};
    const auto locales = everyLocale();
    ASSERT_GT(locales.size(), 300);
    for (const QLocale& locale : locales) {
        for (const QDate& day : days) {
            const QString text = formatShortDate(toDateValue(day, kLastPeriodTimeOfDay), locale);
            DateValue back = -1;
            ASSERT_NO_THROW(back = parseDateTime(text, locale))
                << locale.name().toStdString() << " wrote '" << text.toStdString() << "'";
            ASSERT_EQ(toDate(back), day)
                << locale.name().toStdString() << " wrote '" << text.toStdString() << "'";
        }
    }
}

TEST(ShortDate, TextIsAsciiWithAFourDigitYear)
{
    for (const QLocale& locale : everyLocale()) {
        const QString text = formatShortDate(toDateValue(QDate(2026, 12, 1)), locale);
        for (const QChar c : text)
            ASSERT_LT(c.unicode(), 0x80) << locale.name().toStdString() << ": " << text.toStdString();
        ASSERT_TRUE(text.contains(QStringLiteral("2026")))
            << locale.name().toStdString() << ": " << text.toStdString();
    }
}

TEST(ShortDate, CommonPatterns)
{
    EXPECT_EQ(shortDatePattern(QLocale(QLocale::English, QLocale::UnitedStates)), "M/d/yyyy");
    EXPECT_EQ(shortDatePattern(QLocale(QLocale::German, QLocale::Germany)), "dd.MM.yyyy");
    EXPECT_EQ(
        formatShortDate(toDateValue(QDate(2026, 3, 4)), QLocale(QLocale::English, QLocale::UnitedStates)),
        "3/4/2026");
    // Arabic digits and the right-to-left marks around the separators would not survive a Windows-1252
    // data file: the saved text keeps ASCII digits and drops the marks.
    const QLocale arabic(QLocale::Arabic, QLocale::SaudiArabia);
    ASSERT_TRUE(arabic.dateFormat(QLocale::ShortFormat).contains(QChar(0x200F)));
    EXPECT_EQ(formatShortDate(toDateValue(QDate(2026, 3, 4)), arabic), "4/3/2026");
    EXPECT_EQ(formatShortDate(toDateValue(QDate(2026, 3, 4)), QLocale(QLocale::Korean, QLocale::SouthKorea)),
              "2026. 3. 4.");
    EXPECT_EQ(formatShortDate(toDateValue(QDate(2026, 3, 4)), QLocale::c()), "4 Mar 2026");
}

TEST(ShortDate, DateWithTimeOrTimeAlone)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(toDate(parseDateTime("3/4/2026 08:32:54", us)), QDate(2026, 3, 4));
    EXPECT_EQ(toDate(parseDateTime("  3/4/2026  ", us)), QDate(2026, 3, 4));
    EXPECT_EQ(toDate(parseDateTime("3/4/2026 8:32 PM", us)), QDate(2026, 3, 4));
    EXPECT_EQ(toDate(parseDateTime("08:32", us)), QDate(1899, 12, 30));
}

TEST(ShortDate, UnreadableTextRaisesTheParseError)
{
    const QLocale de(QLocale::German, QLocale::Germany);
    for (const char* text :
         {"", "yesterday", "31.02.2026", "12/1/2026", "1.1.", "01.01.2026 noon", "25:99"}) {
        try {
            parseDateTime(QString::fromLatin1(text), de);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const Error& error) {
            EXPECT_EQ(error.message(),
                      QStringLiteral("'%1' is not a valid date and time").arg(QLatin1String(text)));
        }
    }
}

} // namespace
} // namespace orvella
