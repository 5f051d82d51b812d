#include "ui/DateEdit.h"

#include "core/DateValue.h"

#include <QCalendarWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace orvella {
namespace {

const QDate kStart(2026, 3, 10);

struct ChangeCase
{
    const char* name;
    std::function<void(DateEdit&)> change;
    QDate expected;
};

void PrintTo(const ChangeCase& row, std::ostream* os)
{
    *os << row.name;
}

class DateEditChangeTest : public ::testing::TestWithParam<ChangeCase>
{};

TEST_P(DateEditChangeTest, OnlyTheDayChangesAndTheTimeOfDayStays)
{
    const ChangeCase& row = GetParam();
    for (const double timeOfDay : {kLastPeriodTimeOfDay, kTodayTimeOfDay}) {
        DateEdit field(timeOfDay, QLocale::c());
        field.setDate(kStart);
        row.change(field);
        EXPECT_EQ(field.date(), row.expected);
        EXPECT_EQ(field.value(), toDateValue(row.expected, timeOfDay));
        EXPECT_EQ(field.timeOfDay(), timeOfDay);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryWayIn, DateEditChangeTest,
    ::testing::Values(ChangeCase{"SetByTheProgram",
                                 [](DateEdit& field) {
                                     field.setDate({2026, 4, 1});
                                 },
                                 {2026, 4, 1}},
                      ChangeCase{"UpArrowOnTheDay",
                                 [](DateEdit& field) {
                                     field.setCurrentSection(QDateTimeEdit::DaySection);
                                     QTest::keyClick(&field, Qt::Key_Up);
                                 },
                                 {2026, 3, 11}},
                      ChangeCase{"DownArrowOnTheMonth",
                                 [](DateEdit& field) {
                                     field.setCurrentSection(QDateTimeEdit::MonthSection);
                                     QTest::keyClick(&field, Qt::Key_Down);
                                 },
                                 {2026, 2, 10}},
                      ChangeCase{"UpArrowOnTheYear",
                                 [](DateEdit& field) {
                                     field.setCurrentSection(QDateTimeEdit::YearSection);
                                     QTest::keyClick(&field, Qt::Key_Up);
                                 },
                                 {2027, 3, 10}},
                      ChangeCase{"PickedFromTheCalendar",
                                 [](DateEdit& field) {
                                     field.calendarWidget()->setSelectedDate({2026, 5, 20});
                                 },
                                 {2026, 5, 20}}),
    [](const auto& p) { return std::string(p.param.name); });

struct LocaleCase
{
    const char* locale;
    const char* shown;
};

void PrintTo(const LocaleCase& row, std::ostream* os)
{
    *os << row.locale;
}

class DateEditLocaleTest : public ::testing::TestWithParam<LocaleCase>
{};

TEST_P(DateEditLocaleTest, ShowsTheShortDateWithAFourDigitYear)
{
    DateEdit field(kTodayTimeOfDay, QLocale(QLatin1String(GetParam().locale)));
    field.setDate(kStart);
    EXPECT_EQ(field.text().toStdString(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(TwoAndFourDigitYears, DateEditLocaleTest,
                         ::testing::Values(LocaleCase{"en_US", "3/10/2026"},
                                           LocaleCase{"de_DE", "10.03.2026"},
                                           LocaleCase{"ja_JP", "2026/03/10"}, LocaleCase{"C", "10 Mar 2026"}),
                         [](const auto& p) { return std::string(p.param.locale); });

TEST(DateEditTest, StartsOnDayZeroWithItsTimeOfDayAndOffersTheWholeRange)
{
    DateEdit field(kLastPeriodTimeOfDay, QLocale::c());
    EXPECT_EQ(field.date(), QDate(1899, 12, 30));
    EXPECT_EQ(field.value(), kLastPeriodTimeOfDay);
    EXPECT_EQ(field.minimumDate(), QDate(1899, 12, 30));
    EXPECT_EQ(field.maximumDate(), QDate(9999, 12, 31));
    EXPECT_TRUE(field.calendarPopup());
}

} // namespace
} // namespace orvella
