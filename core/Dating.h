#pragma once

#include "core/Pregnancy.h"

#include <QDate>
#include <QLocale>
#include <QString>

#include <optional>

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
// A scan dates a pregnancy from 4 weeks 0 days; ages are typed up to 44 weeks 6 days.
inline constexpr int kFirstScanAgeDays = ageDays(4, 0);
inline constexpr int kMaxScanWeeks = 44;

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

// The input a refused dating is about.
enum class DatingInput
{
    Date,
    CycleLength,
    EmbryoAge,
    ScanAge
};

struct DatingRefusal
{
    DatingInput input = DatingInput::Date;
    QString reason; // a sentence for people to read, naming the dates it compares
};

// Why a dating cannot be taken, with `today` the day the week view counts to and `currentDate` the
// calendar's today: an input out of its range (a cycle outside 20-45 days, an embryo age other than 3, 5
// or 6, a scan age past 44 weeks 6 days), a conception, transfer or scan after the current date, a scan
// before 4 weeks 0 days, a given due date more than 280 days after the current date, or a result that
// puts `today` on or before the first day of the pregnancy or past 44 weeks 6 days. nullopt when it can
// be taken. Dates in the reasons are in the locale's short form.
std::optional<DatingRefusal> datingRefusal(const Dating& dating, QDate today, QDate currentDate,
                                           const QLocale& locale);

// What the last-period field tells her when it holds the effective last period of another dating rather
// than her period's first day ("adjusted for a 35-day cycle; first day of your period: 6/1/2026"), with
// dates in the locale's short form. Empty for her period's first day with a usual cycle.
QString effectiveDateNote(const Dating& dating, const QLocale& locale);

} // namespace orvella
