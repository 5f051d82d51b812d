#pragma once

#include "core/Pregnancy.h"

#include <QDate>
#include <QLocale>
#include <QString>

namespace orvella {

// What a pregnancy is dated by. Every dating comes down to an effective last period: the day a 28-day
// cycle with ovulation on day 14 would have started, which is what every other rule counts from.
enum class DatingBasis
{
    LastPeriod,  // first day of the last period and the usual cycle length
    Conception,  // conception or ovulation date
    Transfer,    // IVF embryo transfer and the embryo's age
    Scan,        // an ultrasound scan and the age it gave
    GivenDueDate // the due date a midwife or doctor gave
};

inline constexpr int kMinCycleLength = 20;
inline constexpr int kMaxCycleLength = 45;
inline constexpr int kUsualCycleLength = 28;
// Days from the start of a usual cycle to ovulation, and so to conception.
inline constexpr int kDaysToOvulation = 14;
// Embryos are transferred on day 3, 5 or 6 after fertilization.
inline constexpr int kEmbryoAges[] = {3, 5, 6};
inline constexpr int kUsualEmbryoAge = 5;

// The inputs of every basis at once, so that switching between them keeps what was entered for each.
struct Dating
{
    DatingBasis basis = DatingBasis::LastPeriod;
    QDate lastPeriod;
    int cycleLength = kUsualCycleLength;
    QDate conception;
    QDate transfer;
    int embryoAge = kUsualEmbryoAge;
    QDate scan;
    GestationalAge scanAge;
    QDate givenDueDate;

    // Every basis filled in so that each gives `lastPeriod` back: the scan taken on `today`.
    static Dating consistentWith(QDate lastPeriod, QDate today);
};

// The effective last period of the chosen basis. An invalid date when its inputs are out of range (a
// cycle outside 20-45 days, an embryo age other than 3, 5 or 6, a scan age with more than 6 days or
// a negative one, a missing date).
QDate effectiveLastPeriod(const Dating& dating);

// How the dating was arrived at, for people to read ("dated by scan of 1 March 2027 at 12 weeks 3
// days"), with dates in the locale's long format. Empty for the first day of a last period with a
// usual 28-day cycle: that is the last period itself, no other dating.
QString datingBasisText(const Dating& dating, const QLocale& locale);

} // namespace orvella
