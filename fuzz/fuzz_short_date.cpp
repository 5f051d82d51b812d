// The short date parser. The input's first two bytes pick a locale among all that Qt knows, the next
// three a calendar day in the date fields' range; the rest is the text to parse.

#include "FuzzSupport.h"
#include "core/DateValue.h"
#include "core/Error.h"
#include "core/ShortDate.h"

#include <QList>
#include <QLocale>

#include <cmath>
#include <cstddef>
#include <cstdint>

using namespace orvella;

namespace {

const QList<QLocale>& everyLocale()
{
    static const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    return locales;
}

void checkReadsBack(QDate day, const QLocale& locale)
{
    const QString text = formatShortDate(toDateValue(day, kLastPeriodTimeOfDay), locale);
    const QString where =
        QStringLiteral("%1 in %2 as '%3'").arg(day.toString(Qt::ISODate), locale.name(), text);
    for (const QChar c : text)
        fuzz::check(c.unicode() < 0x80, "a written date is not ASCII", where);
    try {
        fuzz::check(toDate(parseDateTime(text, locale)) == day, "a written date reads back another day",
                    where);
    } catch (const Error&) {
        fuzz::fail("a written date does not read back", where);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 5)
        return 0;
    const QList<QLocale>& locales = everyLocale();
    const QLocale& locale = locales[(data[0] << 8 | data[1]) % locales.size()];
    const std::int64_t lastDay = dayNumber(kLastFieldDate) - dayNumber(kFirstFieldDate);
    const std::int64_t offset = (std::int64_t{data[2]} << 16 | data[3] << 8 | data[4]) % (lastDay + 1);
    checkReadsBack(kFirstFieldDate.addDays(offset), locale);

    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data) + 5, static_cast<qsizetype>(size) - 5);
    DateValue value = 0;
    try {
        value = parseDateTime(text, locale);
    } catch (const Error& error) {
        fuzz::check(error.message() == QStringLiteral("'%1' is not a valid date and time").arg(text),
                    "unexpected parse error text", error.message());
        return 0;
    }
    fuzz::check(std::isfinite(value), "a parsed date is not finite", text);
    const QDate day = toDate(value);
    fuzz::check(day.isValid(), "a parsed date is not a calendar day", text);
    // What was read is written and read again as the same day.
    if (day >= kFirstFieldDate && day <= kLastFieldDate)
        checkReadsBack(day, locale);
    return 0;
}
