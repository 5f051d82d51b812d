#include "core/Pregnancy.h"

namespace orvella {

namespace {

QString counted(qint64 count, const char* singular, const char* plural)
{
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? singular : plural));
}

} // namespace

QString ageText(GestationalAge age)
{
    return counted(age.weeks, "week", "weeks") + u' ' + counted(age.days, "day", "days");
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
    facts.beyondCounting = age > kLastCountedAgeDays;
    return facts;
}

FactLines pregnancyFactLines(const PregnancyFacts& facts, const QLocale& locale)
{
    FactLines lines;
    if (facts.beyondCounting) {
        lines.beyondCounting = beyondCountingLine();
        return lines;
    }
    lines.trimester = trimesterName(facts.trimester);
    lines.dueDate = QStringLiteral("Due date: ") + locale.toString(facts.dueDate, QLocale::LongFormat);
    if (facts.urgent()) {
        lines.age = QStringLiteral("Past 42 weeks");
        lines.count = QStringLiteral("Call your maternity unit today");
        lines.urgent = true;
        return lines;
    }
    lines.age = ageText(facts.age);
    if (facts.daysToGo > 0)
        lines.count = counted(facts.daysToGo, "day to go", "days to go");
    else if (facts.daysToGo == 0)
        lines.count = QStringLiteral("Due today");
    else
        lines.count = counted(-facts.daysToGo, "day past the due date", "days past the due date");
    return lines;
}

QString beyondCountingLine()
{
    return QStringLiteral("Today is more than 44 weeks after the last period: please check its year. If "
                          "your pregnancy has ended, see File > Pregnancy Ended...");
}

QString notMedicalAdviceNote()
{
    return QStringLiteral("General information, not medical advice.");
}

} // namespace orvella
