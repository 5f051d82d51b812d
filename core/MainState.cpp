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
    RestoredDate restored = restoreSavedDate(saved, m_locale);
    m_record.datingBasis = restored.datingBasis;
    return restored;
}

Refresh MainState::refresh(DateValue lastPeriod, DateValue today)
{
    const RefreshInputs inputs{lastPeriod, today, m_record};
    // A refused pair needs nothing from the file.
    if (!isOrderAccepted(lastPeriod, today))
        return computeRefresh(inputs, IniDocument::absent(IniDocument::Status::NoFile), m_locale);

    Refresh refresh = computeRefresh(inputs, m_dataFile.contents(), m_locale, m_pictureNotes.contents());
    m_lastPeriodText = refresh.lastPeriodText;
    m_dataFile.write(savedDate::kSection, refresh.savedEntries);
    m_shown = refresh.view;
    return refresh;
}

void MainState::forgetSavedDate()
{
    m_dataFile.write(savedDate::kSection, forgottenDateChanges());
    m_lastPeriodText.clear();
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
