#include "core/SavedDate.h"

#include "core/DateValue.h"
#include "core/Error.h"
#include "core/ShortDate.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <array>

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

constexpr QLatin1StringView kBorn{"Born"};
constexpr QLatin1StringView kEnded{"Ended"};

std::optional<QString> nonEmptyValue(const QString& text)
{
    return text.isEmpty() ? std::nullopt : std::optional(asValue(text));
}

// A calendar id as newCalendarId makes it; anything else is taken for damage and a new one is made.
bool isCalendarId(const QString& id)
{
    return id.size() >= 8 && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](QChar c) {
               return c.unicode() < 0x80 && c.isLetterOrNumber();
           });
}

PregnancyEnd endFrom(const SavedDateEntries& entries, QDate lastPeriod)
{
    if (!entries.outcome || !entries.outcomeDate)
        return {};
    PregnancyOutcome outcome = PregnancyOutcome::Ongoing;
    if (entries.outcome->compare(kBorn, Qt::CaseInsensitive) == 0)
        outcome = PregnancyOutcome::Born;
    else if (entries.outcome->compare(kEnded, Qt::CaseInsensitive) == 0)
        outcome = PregnancyOutcome::Ended;
    const QDate date = QDate::fromString(*entries.outcomeDate, Qt::ISODate);
    if (outcome == PregnancyOutcome::Ongoing || !isFieldDate(date) ||
        date.toString(Qt::ISODate) != *entries.outcomeDate || date < lastPeriod)
        return {};
    return {outcome, date};
}

} // namespace

QString scheduleName(CareSchedule schedule)
{
    switch (schedule) {
    case CareSchedule::UK:
        return QStringLiteral("UK");
    case CareSchedule::US:
        return QStringLiteral("US");
    case CareSchedule::General:
        break;
    }
    return QStringLiteral("General");
}

std::optional<CareSchedule> scheduleFromName(const QString& name)
{
    for (const CareSchedule schedule : {CareSchedule::UK, CareSchedule::US, CareSchedule::General}) {
        if (name.compare(scheduleName(schedule), Qt::CaseInsensitive) == 0)
            return schedule;
    }
    return std::nullopt;
}

CareSchedule defaultSchedule(const QLocale& locale)
{
    switch (locale.territory()) {
    case QLocale::UnitedKingdom:
        return CareSchedule::UK;
    case QLocale::UnitedStates:
        return CareSchedule::US;
    default:
        return CareSchedule::General;
    }
}

QString newCalendarId()
{
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    constexpr int kLength = 26;
    QString id;
    id.reserve(kLength);
    for (int i = 0; i < kLength; ++i)
        id += QLatin1Char(kAlphabet[QRandomGenerator::system()->bounded(int{sizeof kAlphabet} - 1)]);
    return id;
}

std::optional<QDate> SavedDateEntries::keptDay() const
{
    if (!value || value->isEmpty() || !valueAsWritten || *valueAsWritten != *value || !isoDate)
        return std::nullopt;
    const QDate day = QDate::fromString(*isoDate, Qt::ISODate);
    if (!isFieldDate(day) || day.toString(Qt::ISODate) != *isoDate)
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
        file.lookup(kSection, {kValue, kValueAsWritten, kIsoDate, kDatingBasis, kSchedule, kCalendarId,
                               kOutcome, kOutcomeDate});
    SavedDateEntries entries;
    entries.fileStatus = found[0].status;
    entries.value = present(found[0]);
    entries.valueAsWritten = present(found[1]);
    entries.isoDate = present(found[2]);
    entries.datingBasis = present(found[3]);
    entries.schedule = present(found[4]);
    entries.calendarId = present(found[5]);
    entries.outcome = present(found[6]);
    entries.outcomeDate = present(found[7]);
    return entries;
}

RestoredDate restoreSavedDate(const SavedDateEntries& entries, const QLocale& locale)
{
    const QString text = entries.value.value_or(QString());
    if (text.isEmpty())
        return {};
    PregnancyRecord record;
    record.schedule = scheduleFromName(entries.schedule.value_or(QString()));
    if (entries.calendarId && isCalendarId(*entries.calendarId))
        record.calendarId = *entries.calendarId;
    if (const std::optional<QDate> day = entries.keptDay()) {
        record.datingBasis = entries.datingBasis.value_or(QString());
        record.end = endFrom(entries, *day);
        return {day, record};
    }

    const QDate day = toDate(parseDateTime(text, locale));
    // A text like "1 Jan 1800" parses, but to a day the field cannot show: it would quietly become
    // 30 December 1899 and be saved so at the next refresh.
    if (!isFieldDate(day))
        throw Error(QStringLiteral("'%1' is not a valid date and time").arg(text));
    return {day, record};
}

QList<IniFile::Change> savedDateChanges(const QString& text, QDate day, const PregnancyRecord& record)
{
    const bool ended = !record.end.isOngoing();
    return {{kValue, text},
            {kValueAsWritten, text},
            {kIsoDate, day.toString(Qt::ISODate)},
            {kDatingBasis, nonEmptyValue(oneLine(record.datingBasis))},
            {kSchedule, record.schedule ? std::optional(scheduleName(*record.schedule)) : std::nullopt},
            {kCalendarId, nonEmptyValue(isCalendarId(record.calendarId) ? record.calendarId : QString())},
            {kOutcome, ended ? std::optional(record.end.outcome == PregnancyOutcome::Born ? kBorn : kEnded)
                             : std::nullopt},
            {kOutcomeDate, ended ? std::optional(record.end.date.toString(Qt::ISODate)) : std::nullopt}};
}

QList<IniFile::Change> forgottenDateChanges()
{
    QList<IniFile::Change> changes{{kValue, QString()}};
    for (const QLatin1StringView key :
         {kValueAsWritten, kIsoDate, kDatingBasis, kSchedule, kCalendarId, kOutcome, kOutcomeDate})
        changes.append({key, std::nullopt});
    return changes;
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
    return {QFileInfo(file.path()).absoluteFilePath(),
            nonEmpty(entries.value),
            nonEmpty(entries.isoDate),
            nonEmpty(entries.datingBasis),
            nonEmpty(entries.schedule),
            nonEmpty(entries.calendarId),
            nonEmpty(entries.outcome),
            nonEmpty(entries.outcomeDate)};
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
                        {kDatingBasis, asOptionalValue(saved.datingBasis)},
                        {kSchedule, asOptionalValue(saved.schedule)},
                        {kCalendarId, asOptionalValue(saved.calendarId)},
                        {kOutcome, asOptionalValue(saved.outcome)},
                        {kOutcomeDate, asOptionalValue(saved.outcomeDate)}});

    const SavedDateEntries carried = readSavedDate(to);
    const bool same = carried.value == saved.value && carried.valueAsWritten == saved.valueAsWritten &&
                      carried.isoDate == saved.isoDate && carried.datingBasis == saved.datingBasis &&
                      carried.schedule == saved.schedule && carried.calendarId == saved.calendarId &&
                      carried.outcome == saved.outcome && carried.outcomeDate == saved.outcomeDate;
    return same ? CarryResult::Carried : CarryResult::NotReadBack;
}

} // namespace orvella
