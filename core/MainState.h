#pragma once

#include "core/CachedIniFile.h"
#include "core/Calendar.h"
#include "core/Refresh.h"
#include "core/SavedDate.h"

#include <QDate>
#include <QLocale>
#include <QString>

namespace orvella {

// The main window's state for the whole run, and the procedures that start it, refresh the week view
// and forget her dates. Each procedure returns what the window is to show; the window applies it.
class MainState
{
public:
    explicit MainState(const QLocale& locale = QLocale::system(),
                       CachedIniFile::Reader reader = readRegularFile);

    // Opens the data file (clearing away what interrupted writes left beside it) and restores the saved
    // last-period date with its record. Throws the parse error when the saved text is read by the
    // locale's rules and is not a date the field can hold; the data file is open by then, and
    // LastPeriodText holds the text.
    RestoredDate startUp();

    // The refresh of the two date values against the data file as it is now. When the pair is accepted
    // the date and its record are saved first, written only when that changes the file's bytes.
    // Throws the write error when they cannot be saved: LastPeriodText then holds the new text, and
    // nothing else has changed.
    Refresh refresh(DateValue lastPeriod, DateValue today);

    // Removes her saved date, its kept copy and its record from the data file in one write, and puts
    // the state back as on a first run. Throws the write error; nothing has changed then.
    void forgetSavedDate();

    // What the data file holds about her now, read from the disk.
    KeptAboutHer keptAboutHer() const;

    // Releases the data file.
    void close();

    // How the last-period date was arrived at when it came from another dating ("dated by scan of
    // 1 March 2027"); empty when she entered the last period herself. A hand change of the last-period
    // field clears it. Each refresh saves it beside the date, and start-up restores it with the date.
    void setDatingBasis(const QString& basis) { m_record.datingBasis = basis; }
    void clearDatingBasis() { m_record.datingBasis.clear(); }
    const QString& datingBasis() const { return m_record.datingBasis; }

    // Whose schedule the key dates follow: her choice, or the locale's default. Saved with the date.
    CareSchedule schedule() const { return m_record.schedule.value_or(defaultSchedule(m_locale)); }
    void setSchedule(CareSchedule schedule) { m_record.schedule = schedule; }

    // The id that names this pregnancy's events in an exported calendar, made now when it has none yet.
    const QString& calendarId();

    // Saves the record with the saved date, when `lastPeriod` is that date, in one atomic replace with
    // it, written only when that changes the file's bytes; true then. A record that goes with a date
    // she has not refreshed yet (or no date saved at all) waits for the refresh that saves its date.
    // Throws the write error; the file is then as it was.
    bool saveRecord(QDate lastPeriod);

    // How the pregnancy ended, once she has said so; saved with the date at the next refresh.
    const PregnancyEnd& pregnancyEnd() const { return m_record.end; }
    void setPregnancyEnd(const PregnancyEnd& end) { m_record.end = end; }

    // A new last period, set by hand or through another dating. After a pregnancy that ended it starts
    // a new one: the outcome goes, and its calendar events get a new id.
    void lastPeriodChanged();

    // Everything kept beside the date. The calendar id is made at the first refresh that saves a date.
    const PregnancyRecord& record() const { return m_record; }

    bool isDataFileOpen() const { return m_dataFileOpen; }
    const QString& LastPeriodText() const { return m_lastPeriodText; }
    // The week view of the last successful refresh; all zero and empty before the first.
    const WeekView& shown() const { return m_shown; }

    const QLocale& locale() const { return m_locale; }
    const QString& dataFilePath() const { return m_dataFile.path(); }

private:
    QLocale m_locale;
    // Opening the data file touches nothing on disk.
    CachedIniFile m_dataFile;
    // What the week pictures show, in words: read only for a refresh that shows a week, and not again
    // while it is unchanged.
    CachedIniFile m_pictureNotes;
    bool m_dataFileOpen = false;
    QString m_lastPeriodText;
    // The day the data file holds, as restored at start-up or saved by the last refresh; invalid when
    // none is saved.
    QDate m_savedDay;
    PregnancyRecord m_record;
    WeekView m_shown;
};

} // namespace orvella
