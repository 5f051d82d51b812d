#include "ui/PregnancySummary.h"

#include <QStringList>

namespace orvella {

namespace {

constexpr int kDaysToDueDate = 280;
// Last day of each trimester, counted in days since the last period: 13 weeks 6 days and 27 weeks 6 days.
constexpr qint64 kLastDayOfFirstTrimester = 13 * 7 + 6;
constexpr qint64 kLastDayOfSecondTrimester = 27 * 7 + 6;

QString counted(qint64 count, const char* singular, const char* plural)
{
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? singular : plural));
}

} // namespace

QString pregnancySummary(QDate lastPeriod, QDate today, const QLocale& locale)
{
    const qint64 age = lastPeriod.daysTo(today);
    const QDate dueDate = lastPeriod.addDays(kDaysToDueDate);
    const qint64 daysToGo = today.daysTo(dueDate);

    QStringList lines;
    lines << counted(age / 7, "week", "weeks") + u' ' + counted(age % 7, "day", "days");
    if (age <= kLastDayOfFirstTrimester)
        lines << QStringLiteral("1st trimester");
    else if (age <= kLastDayOfSecondTrimester)
        lines << QStringLiteral("2nd trimester");
    else
        lines << QStringLiteral("3rd trimester");
    lines << QStringLiteral("Due date: ") + locale.toString(dueDate, QLocale::LongFormat);
    lines << (daysToGo >= 0 ? counted(daysToGo, "day to go", "days to go")
                            : QStringLiteral("past the due date"));
    return lines.join(u'\n');
}

} // namespace orvella
