#include "core/SavedDate.h"

#include "core/DateValue.h"
#include "core/Error.h"
#include "core/ShortDate.h"

#include <QFileInfo>

namespace orvella {

namespace {

using namespace savedDate;

std::optional<QString> present(const IniFile::Lookup& lookup)
{
    return lookup.found() ? std::optional<QString>(lookup.value) : std::nullopt;
}

std::optional<QString> nonEmpty(const std::optional<QString>& text)
{
    return text && !text->isEmpty() ? text : std::nullopt;
}

bool isFieldDay(QDate day)
{
    return day.isValid() && day >= kFirstFieldDate && day <= kLastFieldDate;
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\v';
}

// The text as a value that reads back as itself: values are trimmed and lose one pair of surrounding
// quotes when read, so a text with blanks at an end or such quotes of its own goes in quoted.
QString asValue(const QString& text)
{
    if (text.isEmpty())
        return text;
    const bool quoted =
        text.size() >= 2 && (text.front() == u'"' || text.front() == u'\'') && text.back() == text.front();
    if (quoted || isBlank(text.front()) || isBlank(text.back()))
        return QLatin1Char('"') + text + QLatin1Char('"');
    return text;
}

std::optional<QString> asOptionalValue(const std::optional<QString>& text)
{
    return text ? std::optional<QString>(asValue(*text)) : std::nullopt;
}

// A value is one line: a line break in the basis would start lines of its own in the file.
QString oneLine(QString text)
{
    for (QChar& c : text) {
        if (c == u'\r' || c == u'\n')
            c = u' ';
    }
    return text.left(IniFile::kMaxValueLength);
}

} // namespace

std::optional<QDate> SavedDateEntries::keptDay() const
{
    if (!value || value->isEmpty() || !valueAsWritten || *valueAsWritten != *value || !isoDate)
        return std::nullopt;
    const QDate day = QDate::fromString(*isoDate, Qt::ISODate);
    if (!isFieldDay(day) || day.toString(Qt::ISODate) != *isoDate)
        return std::nullopt;
    return day;
}

SavedDateEntries readSavedDate(const IniFile& file)
{
    return readSavedDate(file.read());
}

SavedDateEntries readSavedDate(const IniDocument& file)
{
    const QList<IniFile::Lookup> found =
        file.lookup(kSection, {kValue, kValueAsWritten, kIsoDate, kDatingBasis});
    SavedDateEntries entries;
    entries.fileStatus = found[0].status;
    entries.value = present(found[0]);
    entries.valueAsWritten = present(found[1]);
    entries.isoDate = present(found[2]);
    entries.datingBasis = present(found[3]);
    return entries;
}

RestoredDate restoreSavedDate(const SavedDateEntries& entries, const QLocale& locale)
{
    const QString text = entries.value.value_or(QString());
    if (text.isEmpty())
        return {};
    if (const std::optional<QDate> day = entries.keptDay())
        return {day, entries.datingBasis.value_or(QString())};

    const QDate day = toDate(parseDateTime(text, locale));
    // A text like "1 Jan 1800" parses, but to a day the field cannot show: it would quietly become
    // 30 December 1899 and be saved so at the next refresh.
    if (!isFieldDay(day))
        throw Error(QStringLiteral("'%1' is not a valid date and time").arg(text));
    return {day, {}};
}

QList<IniFile::Change> savedDateChanges(const QString& text, QDate day, const PregnancyRecord& record)
{
    const QString basis = oneLine(record.datingBasis);
    return {{kValue, text},
            {kValueAsWritten, text},
            {kIsoDate, day.toString(Qt::ISODate)},
            {kDatingBasis, basis.isEmpty() ? std::nullopt : std::optional(asValue(basis))}};
}

QList<IniFile::Change> forgottenDateChanges()
{
    return {{kValue, QString()},
            {kValueAsWritten, std::nullopt},
            {kIsoDate, std::nullopt},
            {kDatingBasis, std::nullopt}};
}

void writeSavedDate(IniFile& file, const QString& text, QDate day, const PregnancyRecord& record)
{
    file.write(kSection, savedDateChanges(text, day, record));
}

void forgetSavedDate(IniFile& file)
{
    file.write(kSection, forgottenDateChanges());
}

KeptAboutHer keptAboutHer(const IniFile& file)
{
    const SavedDateEntries entries = readSavedDate(file);
    return {QFileInfo(file.path()).absoluteFilePath(), nonEmpty(entries.value), nonEmpty(entries.isoDate),
            nonEmpty(entries.datingBasis)};
}

CarryResult carrySavedDate(const IniFile& from, IniFile& to)
{
    const SavedDateEntries saved = readSavedDate(from);
    if (!saved.fileRead())
        return CarryResult::Unreadable;
    if (!saved.value)
        return CarryResult::NothingSaved;

    to.write(kSection, {{kValue, asValue(*saved.value)},
                        {kValueAsWritten, asOptionalValue(saved.valueAsWritten)},
                        {kIsoDate, asOptionalValue(saved.isoDate)},
                        {kDatingBasis, asOptionalValue(saved.datingBasis)}});

    const SavedDateEntries carried = readSavedDate(to);
    const bool same = carried.value == saved.value && carried.valueAsWritten == saved.valueAsWritten &&
                      carried.isoDate == saved.isoDate && carried.datingBasis == saved.datingBasis;
    return same ? CarryResult::Carried : CarryResult::NotReadBack;
}

} // namespace orvella
