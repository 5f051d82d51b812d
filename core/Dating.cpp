#include "core/Dating.h"

#include "core/DateValue.h"
#include "core/ShortDate.h"

#include <algorithm>
#include <iterator>

namespace orvella {

namespace {

QString longDate(QDate date, const QLocale& locale)
{
    return locale.toString(date, QLocale::LongFormat);
}

QString shortDate(QDate date, const QLocale& locale)
{
    return locale.toString(date, displayDatePattern(locale));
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

namespace {

std::optional<DatingRefusal> inputRefusal(const Dating& dating, QDate currentDate, const QLocale& locale)
{
    const QString now = shortDate(currentDate, locale);
    const auto after = [&](QDate date, const char* what) -> std::optional<DatingRefusal> {
        if (!date.isValid() || date <= currentDate)
            return std::nullopt;
        return DatingRefusal{DatingInput::Date,
                             QStringLiteral("%1 cannot be after today (%2).").arg(QLatin1String(what), now)};
    };
    switch (dating.basis) {
    case DatingBasis::LastPeriod:
        if (dating.cycleLength < kMinCycleLength || dating.cycleLength > kMaxCycleLength) {
            return DatingRefusal{
                DatingInput::CycleLength,
                QStringLiteral("A cycle is %1 to %2 days long.").arg(kMinCycleLength).arg(kMaxCycleLength)};
        }
        return std::nullopt;
    case DatingBasis::Conception:
        return after(dating.conception, "A conception date");
    case DatingBasis::Transfer:
        if (!isEmbryoAge(dating.embryoAge)) {
            return DatingRefusal{DatingInput::EmbryoAge,
                                 QStringLiteral("An embryo is transferred on day 3, 5 or 6.")};
        }
        return after(dating.transfer, "A transfer date");
    case DatingBasis::Scan:
        if (dating.scanAge.weeks < 0 || dating.scanAge.weeks > kMaxScanWeeks || dating.scanAge.days < 0 ||
            dating.scanAge.days > 6) {
            return DatingRefusal{
                DatingInput::ScanAge,
                QStringLiteral("An age at a scan is 0 to %1 weeks and 0 to 6 days.").arg(kMaxScanWeeks)};
        }
        if (dating.scanAge.totalDays() < kFirstScanAgeDays) {
            return DatingRefusal{DatingInput::ScanAge,
                                 QStringLiteral("A scan dates a pregnancy from 4 weeks 0 days on.")};
        }
        return after(dating.scan, "A scan date");
    case DatingBasis::GivenDueDate:
        if (dating.givenDueDate.isValid() && currentDate.daysTo(dating.givenDueDate) > kDaysToDueDate) {
            return DatingRefusal{
                DatingInput::Date,
                QStringLiteral("A due date is at most 280 days after today (%1): that is %2.")
                    .arg(now, shortDate(currentDate.addDays(kDaysToDueDate), locale))};
        }
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

std::optional<DatingRefusal> datingRefusal(const Dating& dating, QDate today, QDate currentDate,
                                           const QLocale& locale)
{
    if (auto refusal = inputRefusal(dating, currentDate, locale))
        return refusal;
    const QDate lastPeriod = effectiveLastPeriod(dating);
    if (!isFieldDate(lastPeriod)) {
        return DatingRefusal{DatingInput::Date,
                             QStringLiteral("These dates give no last period the calendar can show.")};
    }
    const qint64 age = lastPeriod.daysTo(today);
    if (age <= 0) {
        return DatingRefusal{DatingInput::Date,
                             QStringLiteral("This puts the first day of the pregnancy on %1, and today (%2) "
                                            "must come after it.")
                                 .arg(shortDate(lastPeriod, locale), shortDate(today, locale))};
    }
    // The oldest age a dating may give "today": from 45 weeks 0 days a date is surely mistyped.
    if (age > kLastCountedAgeDays) {
        return DatingRefusal{
            DatingInput::Date,
            QStringLiteral("This puts today (%1) at %2, past 44 weeks 6 days: check the year.")
                .arg(shortDate(today, locale), ageText(GestationalAge::fromDays(age)))};
    }
    return std::nullopt;
}

QString effectiveDateNote(const Dating& dating, const QLocale& locale)
{
    switch (dating.basis) {
    case DatingBasis::LastPeriod:
        if (dating.cycleLength == kUsualCycleLength)
            return {};
        return QStringLiteral("adjusted for a %1-day cycle; first day of your period: %2")
            .arg(dating.cycleLength)
            .arg(shortDate(dating.lastPeriod, locale));
    case DatingBasis::Conception:
        return QStringLiteral("counted from conception on %1, not from a period")
            .arg(shortDate(dating.conception, locale));
    case DatingBasis::Transfer:
        return QStringLiteral("counted from a day-%1 embryo transfer on %2, not from a period")
            .arg(dating.embryoAge)
            .arg(shortDate(dating.transfer, locale));
    case DatingBasis::Scan:
        return QStringLiteral("counted from a scan on %1 at %2, not from a period")
            .arg(shortDate(dating.scan, locale), ageText(dating.scanAge));
    case DatingBasis::GivenDueDate:
        return QStringLiteral("counted back 280 days from the due date %1, not from a period")
            .arg(shortDate(dating.givenDueDate, locale));
    }
    return {};
}

} // namespace orvella
