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
// The last age counted as a pregnancy going on: 44 weeks 6 days. No pregnancy is left to go on past
// it, so a later date means a slip in the year of the last period, or a pregnancy that has ended: the
// facts then count nothing and call no one.
inline constexpr int kLastCountedAgeDays = 44 * 7 + 6;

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
    // 42 weeks 0 days or more.
    bool postTerm = false;
    // Past kLastCountedAgeDays: nothing about the pregnancy is counted.
    bool beyondCounting = false;
    // Post-term and still counted: she should call her maternity unit.
    bool urgent() const { return postTerm && !beyondCounting; }
};

PregnancyFacts pregnancyFacts(QDate lastPeriod, QDate today);

// The facts as short lines for people to read.
struct FactLines
{
    QString age;       // "9 weeks 3 days"; "Past 42 weeks" from 42 weeks 0 days
    QString trimester; // "1st trimester"
    QString dueDate;   // "Due date: " and the date in the locale's long format
    // "214 days to go", "Due today", "3 days past the due date"; a call to the maternity unit from
    // 42 weeks 0 days to 44 weeks 6 days, when `urgent` is set.
    QString count;
    bool urgent = false;
    // Past the last counted age: the one calm line shown instead of all the others, which are empty.
    QString beyondCounting;

    // The four lines in that order, or the calm line alone.
    QStringList lines() const
    {
        if (!beyondCounting.isEmpty())
            return {beyondCounting};
        return {age, trimester, dueDate, count};
    }
};

FactLines pregnancyFactLines(const PregnancyFacts& facts, const QLocale& locale);

// The calm line for a date past the last counted age: what it means, what to check, and where to say
// that the pregnancy has ended.
QString beyondCountingLine();

// Shown wherever the facts are, so that no reader misses it.
QString notMedicalAdviceNote();

} // namespace orvella
