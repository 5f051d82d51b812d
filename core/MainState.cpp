#include "core/MainState.h"

#include "core/Paths.h"

#include <utility>

namespace orvella {

MainState::MainState(const QLocale& locale, CachedIniFile::Reader reader)
    : m_locale(locale), m_dataFile(orvella::dataFilePath(), std::move(reader)),
      m_pictureNotes(pictureNotesPath())
{}

RestoredDate MainState::startUp()
{
    m_dataFileOpen = true;
    m_dataFile.file().removeLeftoverTemporaryFiles();

    // An unreadable data file holds no saved date, as a missing one.
    const SavedDateEntries saved = readSavedDate(m_dataFile.contents());
    m_lastPeriodText = saved.value.value_or(QString());
    m_record = {};
    m_savedDay = {};
    RestoredDate restored = restoreSavedDate(saved, m_locale);
    m_record = restored.record;
    m_savedDay = restored.day.value_or(QDate());
    return restored;
}

Refresh MainState::refresh(DateValue lastPeriod, DateValue today)
{
    // A refused pair needs nothing from the file.
    if (!isOrderAccepted(lastPeriod, today))
        return computeRefresh({lastPeriod, today, m_record}, IniDocument::absent(IniDocument::Status::NoFile),
                              m_locale);

    if (m_record.calendarId.isEmpty())
        m_record.calendarId = newCalendarId();
    Refresh refresh = computeRefresh({lastPeriod, today, m_record}, m_dataFile.contents(), m_locale,
                                     m_pictureNotes.contents());
    m_lastPeriodText = refresh.lastPeriodText;
    m_dataFile.write(savedDate::kSection, refresh.savedEntries);
    m_savedDay = toDate(lastPeriod);
    m_shown = refresh.view;
    return refresh;
}

const QString& MainState::calendarId()
{
    if (m_record.calendarId.isEmpty())
        m_record.calendarId = newCalendarId();
    return m_record.calendarId;
}

bool MainState::saveRecord(QDate lastPeriod)
{
    if (!m_savedDay.isValid() || lastPeriod != m_savedDay)
        return false;
    m_dataFile.write(savedDate::kSection, savedDateChanges(m_lastPeriodText, m_savedDay, m_record));
    return true;
}

void MainState::lastPeriodChanged()
{
    if (m_record.end.isOngoing())
        return;
    m_record.end = {};
    m_record.calendarId = newCalendarId();
}

void MainState::forgetSavedDate()
{
    m_dataFile.write(savedDate::kSection, forgottenDateChanges());
    m_lastPeriodText.clear();
    m_savedDay = {};
    m_record = {};
    m_shown = {};
}

KeptAboutHer MainState::keptAboutHer() const
{
    return orvella::keptAboutHer(m_dataFile.file());
}

void MainState::close()
{
    m_dataFileOpen = false;
}

} // namespace orvella
