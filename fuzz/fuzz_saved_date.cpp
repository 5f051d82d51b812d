// The saved date: restored from any data file, written back, and carried into any other data file, as
// start-up, a refresh and the launcher's update do. The input's first two bytes pick the locale that
// reads the file and the next two another one that reads it after the write, the next two how many of
// the following bytes are the file the date comes from; the rest is the file it is carried into.
//
// Restoring either throws the one message for a text that is no date, or gives a day the date fields
// can hold (the kept copy's, while Value is as written, and then with its basis). A day restored and
// written again as Orvella writes it comes back as the same day with the same basis, whatever the
// locale that reads it then. A carry copies the four entries exactly, or leaves the target alone when
// there is nothing to carry, or says that the target's encoding cannot hold a character of them.

#include "FuzzSupport.h"
#include "core/DateValue.h"
#include "core/Error.h"
#include "core/IniFile.h"
#include "core/SavedDate.h"
#include "core/ShortDate.h"
#include "core/TextCodec.h"

#include <QList>
#include <QLocale>

#include <cstddef>
#include <cstdint>
#include <optional>

using namespace orvella;

namespace {

const QList<QLocale>& everyLocale()
{
    static const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    return locales;
}

const QLocale& localeOf(const std::uint8_t* bytes)
{
    const QList<QLocale>& locales = everyLocale();
    return locales[(bytes[0] << 8 | bytes[1]) % locales.size()];
}

QString describe(const SavedDateEntries& entries)
{
    const auto shown = [](const std::optional<QString>& text) {
        return text ? QLatin1Char('\'') + *text + QLatin1Char('\'') : QStringLiteral("absent");
    };
    return QStringLiteral("Value %1, ValueAsWritten %2, ValueIsoDate %3, DatingBasis %4")
        .arg(shown(entries.value), shown(entries.valueAsWritten), shown(entries.isoDate),
             shown(entries.datingBasis));
}

bool sameEntries(const SavedDateEntries& a, const SavedDateEntries& b)
{
    return a.value == b.value && a.valueAsWritten == b.valueAsWritten && a.isoDate == b.isoDate &&
           a.datingBasis == b.datingBasis;
}

// The restored date, or nothing when the text is refused (with the one message for that).
std::optional<RestoredDate> restored(const SavedDateEntries& entries, const QLocale& locale)
{
    try {
        return restoreSavedDate(entries, locale);
    } catch (const Error& error) {
        fuzz::check(
            entries.value.has_value() &&
                error.message() == QStringLiteral("'%1' is not a valid date and time").arg(*entries.value),
            "unexpected restore error text", error.message() + QStringLiteral(" for ") + describe(entries));
        return std::nullopt;
    }
}

void checkRestore(const SavedDateEntries& entries, const QLocale& locale, const QLocale& otherLocale)
{
    const std::optional<RestoredDate> date = restored(entries, locale);
    const std::optional<QDate> kept = entries.keptDay();
    const QString where = describe(entries) + QStringLiteral(" in ") + locale.name();
    if (!date) {
        fuzz::check(!kept, "a kept copy of the date did not restore", where);
        return;
    }
    if (!entries.value || entries.value->isEmpty()) {
        fuzz::check(!date->day && date->record.datingBasis.isEmpty(), "a date restored where none is saved",
                    where);
        return;
    }
    fuzz::check(date->day.has_value(), "a saved text restored no day and no error", where);
    const QDate day = *date->day;
    fuzz::check(day.isValid() && day >= kFirstFieldDate && day <= kLastFieldDate,
                "a restored day the date fields cannot hold", where);
    if (kept) {
        fuzz::check(day == *kept, "the kept copy did not win", where);
        fuzz::check(date->record.datingBasis == entries.datingBasis.value_or(QString()),
                    "the basis did not come with the kept copy", where);
    } else {
        fuzz::check(date->record.datingBasis.isEmpty(), "a basis kept without the copy", where);
    }

    // Written back as Orvella writes it, the day and its basis come back, in any locale.
    const QString path = fuzz::scratchFile(QStringLiteral("Restored.prd"));
    fuzz::writeFile(path, {});
    IniFile file(path);
    const QString text = formatShortDate(toDateValue(day, kLastPeriodTimeOfDay), locale);
    try {
        writeSavedDate(file, text, day, date->record);
    } catch (const Error& error) {
        fuzz::fail("writing a restored date failed", error.message() + QStringLiteral(" for ") + where);
    }
    const SavedDateEntries written = readSavedDate(file);
    for (const QLocale& reader : {locale, otherLocale}) {
        const std::optional<RestoredDate> again = restored(written, reader);
        const QString detail = describe(written) + QStringLiteral(" in ") + reader.name();
        fuzz::check(again && again->day == day, "a written date restores another day", detail);
        fuzz::check(again->record.datingBasis == date->record.datingBasis,
                    "a written basis restores another basis", detail);
    }
}

// Whether the encoding of a file that holds `bytes` loses a character of one of the entries.
bool cannotHold(QByteArrayView bytes, const SavedDateEntries& entries)
{
    const TextEncoding encoding = detectEncoding(bytes);
    for (const std::optional<QString>& text :
         {entries.value, entries.valueAsWritten, entries.isoDate, entries.datingBasis}) {
        if (text && decodeText(encodeText(*text, encoding), encoding) != *text)
            return true;
    }
    return false;
}

void checkCarry(const QString& fromPath, const SavedDateEntries& saved, QByteArrayView toBytes)
{
    const QString toPath = fuzz::scratchFile(QStringLiteral("To.prd"));
    fuzz::writeFile(toPath, toBytes);
    IniFile to(toPath);
    CarryResult result = CarryResult::Unreadable;
    try {
        result = carrySavedDate(IniFile(fromPath), to);
    } catch (const Error& error) {
        fuzz::fail("carrying the date failed", error.message() + QStringLiteral(" for ") + describe(saved));
    }
    switch (result) {
    case CarryResult::Unreadable:
        fuzz::fail("a readable file was called unreadable", describe(saved));
    case CarryResult::NothingSaved:
        fuzz::check(!saved.value.has_value(), "a saved value was not carried", describe(saved));
        fuzz::check(fuzz::readFile(toPath) == toBytes, "nothing to carry, and the target changed",
                    describe(saved));
        return;
    case CarryResult::Carried:
        fuzz::check(sameEntries(readSavedDate(to), saved), "the carried entries differ",
                    describe(saved) + QStringLiteral(" became ") + describe(readSavedDate(to)));
        return;
    case CarryResult::NotReadBack:
        fuzz::check(cannotHold(toBytes, saved), "a carry that the target could hold did not read back",
                    describe(saved) + QStringLiteral(" became ") + describe(readSavedDate(to)));
        return;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 6)
        return 0;
    const QLocale& locale = localeOf(data);
    const QLocale& otherLocale = localeOf(data + 2);
    const auto rest = QByteArrayView(data + 6, static_cast<qsizetype>(size) - 6);
    const qsizetype fromSize = (data[4] << 8 | data[5]) % (rest.size() + 1);
    const QByteArrayView fromBytes = rest.first(fromSize);

    const QString fromPath = fuzz::scratchFile(QStringLiteral("From.prd"));
    fuzz::writeFile(fromPath, fromBytes);
    const SavedDateEntries saved = readSavedDate(IniFile(fromPath));
    fuzz::check(saved.fileRead(), "a regular file was not read");

    checkRestore(saved, locale, otherLocale);
    checkCarry(fromPath, saved, rest.sliced(fromSize));
    return 0;
}
