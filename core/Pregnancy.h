#pragma once

#include "core/Calendar.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace orvella {

// What the pregnancy calendar (core/Calendar.h) gives, in words for people to read.

// "9 weeks 3 days", "1 week 0 days".
QString ageText(GestationalAge age);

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
