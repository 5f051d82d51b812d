#pragma once

#include "core/IniFile.h"

#include <QDate>
#include <QLocale>
#include <QString>

#include <optional>

namespace orvella {

// The last-period date as the data file keeps it, in section LastPeriodDate:
//   Value           the date as text in the user's short date format (what every reader knows)
//   ValueAsWritten  the same text again, as Orvella wrote it with the copy below
//   ValueIsoDate    the same day in ISO 8601 (yyyy-MM-dd), whatever the locale
//   DatingBasis     how the date was arrived at, when it came from another dating than the last period
//   Schedule        whose schedule of care the key dates follow: UK, US or General
//   CalendarId      the random id that names this pregnancy's events in an exported calendar
//   Outcome         Born or Ended, once she has said the pregnancy is over
//   OutcomeDate     the day it ended, in ISO 8601
// The short date text alone is read by the rules of the locale in force, so a change of language or date
// format would misread it or refuse it. While Value is still the text written beside the copy, the copy
// holds the day; once anyone else has changed Value, Value alone counts, as in files without the copy,
// and what belonged to the old date (its basis and its outcome) is dropped.
namespace savedDate {
inline constexpr QLatin1StringView kSection{"LastPeriodDate"};
inline constexpr QLatin1StringView kValue{"Value"};
inline constexpr QLatin1StringView kValueAsWritten{"ValueAsWritten"};
inline constexpr QLatin1StringView kIsoDate{"ValueIsoDate"};
inline constexpr QLatin1StringView kDatingBasis{"DatingBasis"};
inline constexpr QLatin1StringView kSchedule{"Schedule"};
inline constexpr QLatin1StringView kCalendarId{"CalendarId"};
inline constexpr QLatin1StringView kOutcome{"Outcome"};
inline constexpr QLatin1StringView kOutcomeDate{"OutcomeDate"};
} // namespace savedDate

// Whose schedule of care the key dates follow.
enum class CareSchedule
{
    UK,
    US,
    General
};

// "UK", "US", "General": as the data file keeps it.
QString scheduleName(CareSchedule schedule);
// The schedule a kept name stands for, in any letter case; none for any other text.
std::optional<CareSchedule> scheduleFromName(const QString& name);
// The schedule of the locale's country: the UK's in the United Kingdom, the US's in the United States,
// the general one elsewhere.
CareSchedule defaultSchedule(const QLocale& locale);

// How a pregnancy ended, once she has said so.
enum class PregnancyOutcome
{
    Ongoing,
    Born, // her baby was born
    Ended // the pregnancy ended in any other way
};

struct PregnancyEnd
{
    PregnancyOutcome outcome = PregnancyOutcome::Ongoing;
    QDate date; // valid unless ongoing

    bool isOngoing() const { return outcome == PregnancyOutcome::Ongoing; }
    bool operator==(const PregnancyEnd&) const = default;
};

// A new id for a pregnancy's calendar events: random, 26 letters and digits.
QString newCalendarId();

// What the data file holds of her saved date, each entry as read (present, possibly empty) or absent.
struct SavedDateEntries
{
    IniFile::Status fileStatus = IniFile::Status::NoFile; // NoEntry or Found once the file was read
    std::optional<QString> value;
    std::optional<QString> valueAsWritten;
    std::optional<QString> isoDate;
    std::optional<QString> datingBasis;
    std::optional<QString> schedule;
    std::optional<QString> calendarId;
    std::optional<QString> outcome;
    std::optional<QString> outcomeDate;

    bool fileRead() const
    {
        return fileStatus == IniFile::Status::Found || fileStatus == IniFile::Status::NoEntry;
    }
    // The kept copy's day, when Value is still the text written beside it and the copy is a day the date
    // fields can hold.
    std::optional<QDate> keptDay() const;
};

SavedDateEntries readSavedDate(const IniDocument& file);
SavedDateEntries readSavedDate(const IniFile& file);

// What Orvella keeps about the pregnancy beside the last-period date, saved and forgotten with it.
struct PregnancyRecord
{
    QString datingBasis; // empty when she entered the last period herself
    // Her choice of schedule; none for the locale's default.
    std::optional<CareSchedule> schedule;
    QString calendarId; // empty until the pregnancy is first dated
    PregnancyEnd end;

    bool operator==(const PregnancyRecord&) const = default;
};

// The date the entries stand for, and what is kept beside it.
struct RestoredDate
{
    std::optional<QDate> day; // none when no date is saved (an empty or missing Value)
    // The basis and the outcome are kept only with a day restored from Orvella's own entries; an
    // outcome that is damaged, or dated before the last period, counts as none. The schedule and the
    // calendar id are kept whenever they are well formed.
    PregnancyRecord record;
};

// Throws Error("'<Value>' is not a valid date and time") when Value is read by the locale's rules and is
// not a date the date fields can hold (30 December 1899 to 31 December 9999).
RestoredDate restoreSavedDate(const SavedDateEntries& entries, const QLocale& locale);

// The changes to section LastPeriodDate that save the date as `text` (the short date text) with its
// copy and the record (each entry removed when empty).
QList<IniFile::Change> savedDateChanges(const QString& text, QDate day, const PregnancyRecord& record);

// The changes that empty Value and remove the copy and the record.
QList<IniFile::Change> forgottenDateChanges();

// Writes savedDateChanges in one atomic replace. Throws the write error; the file is then as it was.
void writeSavedDate(IniFile& file, const QString& text, QDate day, const PregnancyRecord& record);

// Writes forgottenDateChanges in one atomic replace. Throws the write error.
void forgetSavedDate(IniFile& file);

// What is kept about her, for showing her: the data file and each entry that holds something.
struct KeptAboutHer
{
    QString dataFilePath; // absolute
    std::optional<QString> savedText;
    std::optional<QString> keptIsoDate;
    std::optional<QString> datingBasis;
    std::optional<QString> schedule;
    std::optional<QString> calendarId;
    std::optional<QString> outcome;
    std::optional<QString> outcomeDate;
};

KeptAboutHer keptAboutHer(const IniFile& file);

// Carries the saved date from one data file into another, for an update of the content: the entries of
// `from` replace those of `to` as they are (absent ones are removed from `to`), in one atomic replace.
enum class CarryResult
{
    Carried,
    NothingSaved, // `from` has no Value entry; `to` is left alone
    Unreadable,   // `from` is missing or cannot be read; `to` is left alone
    NotReadBack   // written, but `to` does not read back what `from` holds (it cannot hold a character)
};

// Throws the write error of `to`; `to` is then as it was.
CarryResult carrySavedDate(const IniFile& from, IniFile& to);

} // namespace orvella
