#include "core/Pregnancy.h"

namespace orvella {

namespace {

// Last ages of the first and second trimesters: 13 weeks 6 days and 27 weeks 6 days.
constexpr qint64 kLastDayOfFirstTrimester = 13 * 7 + 6;
constexpr qint64 kLastDayOfSecondTrimester = 27 * 7 + 6;

QString counted(qint64 count, const char* singular, const char* plural)
{
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? singular : plural));
}

} // namespace

QDate dueDate(QDate lastPeriod)
{
    return lastPeriod.addDays(kDaysToDueDate);
}

GestationalAge GestationalAge::fromDays(qint64 daysSinceLastPeriod)
{
    // Ages are counted within a pregnancy, far from the limits of int.
    const auto days = static_cast<int>(daysSinceLastPeriod);
    return {days / 7, days % 7};
}

Trimester trimesterOfAge(qint64 daysSinceLastPeriod)
{
    if (daysSinceLastPeriod <= kLastDayOfFirstTrimester)
        return Trimester::First;
    if (daysSinceLastPeriod <= kLastDayOfSecondTrimester)
        return Trimester::Second;
    return Trimester::Third;
}

Trimester trimesterOfWeek(int week)
{
    // Trimesters start on a whole week, so the first day of the week decides for all seven.
    return trimesterOfAge(qint64{week - 1} * 7);
}

QString trimesterName(Trimester trimester)
{
    switch (trimester) {
    case Trimester::First:
        return QStringLiteral("1st trimester");
    case Trimester::Second:
        return QStringLiteral("2nd trimester");
    case Trimester::Third:
        return QStringLiteral("3rd trimester");
    }
    return {};
}

PregnancyFacts pregnancyFacts(QDate lastPeriod, QDate today)
{
    const qint64 age = lastPeriod.daysTo(today);
    PregnancyFacts facts;
    facts.age = GestationalAge::fromDays(age);
    facts.trimester = trimesterOfAge(age);
    facts.dueDate = dueDate(lastPeriod);
    facts.daysToGo = today.daysTo(facts.dueDate);
    facts.postTerm = age >= kPostTermAgeDays;
    return facts;
}

FactLines pregnancyFactLines(const PregnancyFacts& facts, const QLocale& locale)
{
    const QString due = QStringLiteral("Due date: ") + locale.toString(facts.dueDate, QLocale::LongFormat);
    if (facts.postTerm) {
        return {QStringLiteral("Past 42 weeks"), trimesterName(facts.trimester), due,
                QStringLiteral("Call your maternity unit today"), true};
    }
    QString toGo;
    if (facts.daysToGo > 0)
        toGo = counted(facts.daysToGo, "day to go", "days to go");
    else if (facts.daysToGo == 0)
        toGo = QStringLiteral("Due today");
    else
        toGo = counted(-facts.daysToGo, "day past the due date", "days past the due date");
    return {counted(facts.age.weeks, "week", "weeks") + u' ' + counted(facts.age.days, "day", "days"),
            trimesterName(facts.trimester), due, toGo, false};
}

QString notMedicalAdviceNote()
{
    return QStringLiteral("General information, not medical advice.");
}

} // namespace orvella
