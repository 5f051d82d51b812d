#include "core/Dating.h"

#include <algorithm>
#include <iterator>

namespace orvella {

namespace {

QString longDate(QDate date, const QLocale& locale)
{
    return locale.toString(date, QLocale::LongFormat);
}

QString ageText(GestationalAge age)
{
    return QStringLiteral("%1 %2 %3 %4")
        .arg(age.weeks)
        .arg(QLatin1String(age.weeks == 1 ? "week" : "weeks"))
        .arg(age.days)
        .arg(QLatin1String(age.days == 1 ? "day" : "days"));
}

bool isEmbryoAge(int days)
{
    return std::find(std::begin(kEmbryoAges), std::end(kEmbryoAges), days) != std::end(kEmbryoAges);
}

} // namespace

Dating Dating::consistentWith(QDate lastPeriod, QDate today)
{
    Dating dating;
    dating.lastPeriod = lastPeriod;
    dating.conception = lastPeriod.addDays(kDaysToOvulation);
    dating.transfer = lastPeriod.addDays(kDaysToOvulation + kUsualEmbryoAge);
    dating.scan = today;
    dating.scanAge = GestationalAge::fromDays(std::max<qint64>(0, lastPeriod.daysTo(today)));
    dating.givenDueDate = dueDate(lastPeriod);
    return dating;
}

QDate effectiveLastPeriod(const Dating& dating)
{
    switch (dating.basis) {
    case DatingBasis::LastPeriod:
        // A longer cycle ovulates later than day 14, so the pregnancy is younger than the last period
        // says: the effective start moves later by the difference, and earlier for a shorter cycle.
        if (dating.cycleLength < kMinCycleLength || dating.cycleLength > kMaxCycleLength)
            return {};
        return dating.lastPeriod.addDays(dating.cycleLength - kUsualCycleLength);
    case DatingBasis::Conception:
        return dating.conception.addDays(-kDaysToOvulation);
    case DatingBasis::Transfer:
        // A day-5 embryo was conceived five days before the transfer.
        if (!isEmbryoAge(dating.embryoAge))
            return {};
        return dating.transfer.addDays(-kDaysToOvulation - dating.embryoAge);
    case DatingBasis::Scan:
        if (dating.scanAge.weeks < 0 || dating.scanAge.days < 0 || dating.scanAge.days > 6)
            return {};
        // In 64 bits: any number of weeks can be typed into the data, and no int overflow may follow.
        return dating.scan.addDays(-(qint64{dating.scanAge.weeks} * 7 + dating.scanAge.days));
    case DatingBasis::GivenDueDate:
        return dating.givenDueDate.addDays(-kDaysToDueDate);
    }
    return {};
}

QString datingBasisText(const Dating& dating, const QLocale& locale)
{
    switch (dating.basis) {
    case DatingBasis::LastPeriod:
        if (dating.cycleLength == kUsualCycleLength)
            return {};
        return QStringLiteral("dated by last period of %1 and a %2-day cycle")
            .arg(longDate(dating.lastPeriod, locale))
            .arg(dating.cycleLength);
    case DatingBasis::Conception:
        return QStringLiteral("dated by conception on %1").arg(longDate(dating.conception, locale));
    case DatingBasis::Transfer:
        return QStringLiteral("dated by day-%1 embryo transfer on %2")
            .arg(dating.embryoAge)
            .arg(longDate(dating.transfer, locale));
    case DatingBasis::Scan:
        return QStringLiteral("dated by scan of %1 at %2")
            .arg(longDate(dating.scan, locale), ageText(dating.scanAge));
    case DatingBasis::GivenDueDate:
        return QStringLiteral("dated by the due date %1 from a midwife or doctor")
            .arg(longDate(dating.givenDueDate, locale));
    }
    return {};
}

} // namespace orvella
