// The dating arithmetic on any inputs: every basis with any dates, cycle lengths, embryo ages and scan
// ages, and the text that names it in any locale. The input's bytes are read in turn as the basis, five
// dates (each a day of the date fields' range, or no date), the cycle length, the embryo age, the scan's
// weeks and days (any int), a "today", and a locale.
//
// A dating gives no date or a day; only the chosen basis's inputs count; a dating filled in from a day
// (Dating::consistentWith) gives that day back from every basis, and so does each basis's inverse (the
// conception 14 days on, the due date 280 days on, a scan's age); and the text is empty exactly for a
// usual 28-day last period, on one line.

#include "FuzzSupport.h"
#include "core/DateValue.h"
#include "core/Dating.h"
#include "core/Pregnancy.h"

#include <QList>
#include <QLocale>

#include <cstddef>
#include <cstdint>
#include <cstring>

using namespace orvella;

namespace {

// The input, read a few bytes at a time; zeros once it runs out.
class Bytes
{
public:
    Bytes(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    std::uint32_t take(int count)
    {
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i)
            value = value << 8 | (m_at < m_size ? m_data[m_at++] : 0);
        return value;
    }
    int anyInt()
    {
        const std::uint32_t bits = take(4);
        int value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    // Mostly a day of the date fields' range; now and then no date.
    QDate date()
    {
        const std::uint32_t bits = take(3);
        if (bits == 0xFFFFFF)
            return {};
        return kFirstFieldDate.addDays(bits % (kFirstFieldDate.daysTo(kLastFieldDate) + 1));
    }
    // A small count near `usual`, or any int.
    int count(int usual)
    {
        const std::uint32_t kind = take(1);
        return kind < 200 ? usual + static_cast<int>(kind % 64) - 32 : anyInt();
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

const QList<QLocale>& everyLocale()
{
    static const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    return locales;
}

QString describe(const Dating& d)
{
    return QStringLiteral("basis %1, last period %2, cycle %3, conception %4, transfer %5 day %6, scan %7 at "
                          "%8w%9d, due %10")
        .arg(static_cast<int>(d.basis))
        .arg(d.lastPeriod.toString(Qt::ISODate))
        .arg(d.cycleLength)
        .arg(d.conception.toString(Qt::ISODate), d.transfer.toString(Qt::ISODate))
        .arg(d.embryoAge)
        .arg(d.scan.toString(Qt::ISODate))
        .arg(d.scanAge.weeks)
        .arg(d.scanAge.days)
        .arg(d.givenDueDate.toString(Qt::ISODate));
}

constexpr DatingBasis kBases[] = {DatingBasis::LastPeriod, DatingBasis::Conception, DatingBasis::Transfer,
                                  DatingBasis::Scan, DatingBasis::GivenDueDate};

// The same dating with every input of the other bases changed.
Dating withOtherInputsChanged(Dating d)
{
    const auto moved = [](QDate date) { return date.isValid() ? date.addDays(-3) : kFirstFieldDate; };
    if (d.basis != DatingBasis::LastPeriod) {
        d.lastPeriod = moved(d.lastPeriod);
        d.cycleLength = d.cycleLength == kUsualCycleLength ? kUsualCycleLength + 2 : kUsualCycleLength;
    }
    if (d.basis != DatingBasis::Conception)
        d.conception = moved(d.conception);
    if (d.basis != DatingBasis::Transfer) {
        d.transfer = moved(d.transfer);
        d.embryoAge = d.embryoAge == 5 ? 3 : 5;
    }
    if (d.basis != DatingBasis::Scan) {
        d.scan = moved(d.scan);
        d.scanAge = {d.scanAge.weeks == 1 ? 2 : 1, 3};
    }
    if (d.basis != DatingBasis::GivenDueDate)
        d.givenDueDate = moved(d.givenDueDate);
    return d;
}

// Every basis of `d` gives `expected` back.
void checkEveryBasisGives(Dating d, QDate expected, const char* what)
{
    for (const DatingBasis basis : kBases) {
        d.basis = basis;
        fuzz::check(effectiveLastPeriod(d) == expected, what,
                    describe(d) + QStringLiteral(" gives ") + effectiveLastPeriod(d).toString(Qt::ISODate) +
                        QStringLiteral(", not ") + expected.toString(Qt::ISODate));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Bytes in(data, size);
    Dating d;
    d.basis = kBases[in.take(1) % std::size(kBases)];
    d.lastPeriod = in.date();
    d.conception = in.date();
    d.transfer = in.date();
    d.scan = in.date();
    d.givenDueDate = in.date();
    d.cycleLength = in.count(kUsualCycleLength);
    d.embryoAge = in.count(kUsualEmbryoAge);
    d.scanAge = {in.count(12), in.count(3)};
    const QDate today = in.date();
    const QList<QLocale>& locales = everyLocale();
    const QLocale& locale = locales[in.take(2) % locales.size()];

    const QDate effective = effectiveLastPeriod(d);
    fuzz::check(effectiveLastPeriod(withOtherInputsChanged(d)) == effective,
                "the inputs of another basis changed the dating", describe(d));

    const QString text = datingBasisText(d, locale);
    const bool usual = d.basis == DatingBasis::LastPeriod && d.cycleLength == kUsualCycleLength;
    fuzz::check(text.isEmpty() == usual, "the text is empty where it should not be, or the reverse",
                describe(d) + QStringLiteral(": ") + text);
    fuzz::check(!text.contains(u'\n') && !text.contains(u'\r'), "the text is more than one line", text);

    // A day dated by any basis, filled into every basis, is what each of them gives back: the scan taken
    // on `today`, when that is not before it.
    if (effective.isValid() && effective >= kFirstFieldDate && effective <= kLastFieldDate &&
        today.isValid() && today >= effective) {
        checkEveryBasisGives(Dating::consistentWith(effective, today), effective,
                             "a basis filled in from a day does not give it back");
        // The day itself, its due date 280 days on and the conception 14 days on.
        fuzz::check(dueDate(effective) == effective.addDays(kDaysToDueDate),
                    "the due date is not 280 days on", describe(d));
        Dating inverse;
        const bool realEmbryoAge = d.embryoAge == 3 || d.embryoAge == 5 || d.embryoAge == 6;
        inverse.embryoAge = realEmbryoAge ? d.embryoAge : kUsualEmbryoAge;
        inverse.lastPeriod = effective;
        inverse.conception = effective.addDays(kDaysToOvulation);
        inverse.transfer = effective.addDays(kDaysToOvulation + inverse.embryoAge);
        inverse.scan = today;
        inverse.scanAge = GestationalAge::fromDays(effective.daysTo(today));
        inverse.givenDueDate = dueDate(effective);
        checkEveryBasisGives(inverse, effective, "a basis's own inverse does not give the day back");
    }
    return 0;
}
