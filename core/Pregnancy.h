#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace orvella {

// Pregnancy rules beyond the week view's own calendar, counted from the first day of the last period.
// Ages are completed weeks and days ("9 weeks 3 days" is 66 days after the last period, shown as week
// 10). Every window, picture and text uses these and nothing else.

// The estimated due date is 280 days (40 weeks 0 days) after the last period: the first day of week 41.
inline constexpr int kDaysToDueDate = 280;
// From 42 weeks 0 days on a pregnancy is post-term.
inline constexpr int kPostTermAgeDays = 42 * 7;

QDate dueDate(QDate lastPeriod);

// Completed weeks and days since the last period.
struct GestationalAge
{
    int weeks = 0;
    int days = 0;

    static GestationalAge fromDays(qint64 daysSinceLastPeriod);
    int totalDays() const { return weeks * 7 + days; }
};

enum class Trimester
{
    First,  // to 13 weeks 6 days
    Second, // 14 weeks 0 days to 27 weeks 6 days
    Third   // from 28 weeks 0 days
};

// Negative ages (before the last period) count as the first trimester.
Trimester trimesterOfAge(qint64 daysSinceLastPeriod);
// The trimester of every day of week `week` as the week view numbers it (week N holds the ages N-1
// weeks 0 days to N-1 weeks 6 days): weeks 1-14 first, 15-28 second, 29 on third.
Trimester trimesterOfWeek(int week);
// "1st trimester", "2nd trimester", "3rd trimester".
QString trimesterName(Trimester trimester);

// What matters at a glance on one day of a pregnancy.
struct PregnancyFacts
{
    GestationalAge age;
    Trimester trimester = Trimester::First;
    QDate dueDate;
    // Days from today to the due date: 0 on the due date, negative after it.
    qint64 daysToGo = 0;
    // 42 weeks 0 days or more: no longer counted on, she should call her maternity unit.
    bool postTerm = false;
};

PregnancyFacts pregnancyFacts(QDate lastPeriod, QDate today);

// The facts as short lines for people to read.
struct FactLines
{
    QString age;       // "9 weeks 3 days"; "Past 42 weeks" from 42 weeks 0 days
    QString trimester; // "1st trimester"
    QString dueDate;   // "Due date: " and the date in the locale's long format
    // "214 days to go", "Due today", "3 days past the due date"; a call to the maternity unit from
    // 42 weeks 0 days, when `urgent` is set.
    QString count;
    bool urgent = false;

    // The four lines in that order.
    QStringList lines() const { return {age, trimester, dueDate, count}; }
};

FactLines pregnancyFactLines(const PregnancyFacts& facts, const QLocale& locale);

// Shown wherever the facts are, so that no reader misses it.
QString notMedicalAdviceNote();

} // namespace orvella
