#include "core/MainState.h"

#include "core/Calendar.h"
#include "core/Paths.h"
#include "core/Pregnancy.h"
#include "core/SavedDate.h"
#include "core/ShortDate.h"

#include <array>
#include <utility>

namespace orvella {

namespace {

const QString kMissingText = QStringLiteral("N/A");

struct PaneSource
{
    TextSlot slot;
    const char* sectionPrefix;
    const char* key;
};

// The six week texts in the order the panes are filled.
constexpr std::array<PaneSource, 6> kPaneSources{{
    {TextSlot::MonthData, "WebMDWeek", "MonthData"},
    {TextSlot::BabyData, "WebMDWeek", "BabyData"},
    {TextSlot::MomData, "WebMDWeek", "MomData"},
    {TextSlot::TipData, "WebMDWeek", "WeekTipData"},
    {TextSlot::BabyDev, "KidsHealthWeek", "BabyData"},
    {TextSlot::MomDev, "KidsHealthWeek", "MomData"},
}};

constexpr std::array<NavButton, 4> kNavButtons{NavButton::PrevM, NavButton::NextM, NavButton::PrevW,
                                               NavButton::NextW};

} // namespace

MainState::MainState(const QLocale& locale) : m_locale(locale), m_dataFile(dataFilePath()) {}

void MainState::startUp(WindowOps& window, QDate currentDate)
{
    window.setDate(DateField::Today, currentDate);
    m_dataFileOpen = true;
    m_dataFile.removeStaleTemporaryFiles();

    // An unreadable data file holds no saved date, as a missing one.
    const SavedDateEntries saved = readSavedDate(m_dataFile);
    m_lastPeriodText = saved.value.value_or(QString());
    m_datingBasis.clear();
    const RestoredDate restored = restoreSavedDate(saved, m_locale);
    window.setDate(DateField::LastPeriod, restored.day.value_or(currentDate));
    m_datingBasis = restored.datingBasis;
    window.setActivePage(Page::Details);
}

void MainState::refresh(WindowOps& window)
{
    for (const NavButton button : kNavButtons)
        window.setButtonEnabled(button, true);

    const DateValue lastPeriod = window.dateValue(DateField::LastPeriod);
    const DateValue today = window.dateValue(DateField::Today);
    if (!isOrderAccepted(lastPeriod, today)) {
        window.showErrorBox(QStringLiteral("Last period date must be before today!"));
        return;
    }

    m_lastPeriodText = formatShortDate(lastPeriod, m_locale);
    writeSavedDate(m_dataFile, m_lastPeriodText, toDate(lastPeriod), m_datingBasis);

    m_dayCount = dayCount(lastPeriod, today);
    m_weekNumber = weekNumber(m_dayCount);
    m_picturePath = weekPicturePath(m_weekNumber);

    if (!hasWeekPicture(m_weekNumber) || !window.loadPicture(m_picturePath))
        window.clearPicture();

    m_monthNumber = monthNumber(m_weekNumber);
    if (isPastForwardEnd(m_weekNumber)) {
        window.setButtonEnabled(NavButton::NextM, false);
        window.setButtonEnabled(NavButton::NextW, false);
    }

    m_weekText = QString::number(m_weekNumber);
    window.setText(TextSlot::Status,
                   QStringLiteral(" You are now in week %1 - Month %2").arg(m_weekNumber).arg(m_monthNumber));
    window.showPregnancyFacts(pregnancyFacts(toDate(lastPeriod), toDate(today)));

    for (const PaneSource& source : kPaneSources) {
        const QString section = QLatin1String(source.sectionPrefix) + m_weekText;
        window.setText(source.slot, m_dataFile.readString(section, QLatin1String(source.key), kMissingText));
    }
}

void MainState::navigate(WindowOps& window, NavigationTag tag)
{
    const QDate today = toDate(window.dateValue(DateField::Today));
    window.setDate(DateField::Today, today.addDays(navigationStep(tag)));
    refresh(window);
}

void MainState::forgetSavedDate(WindowOps& window, QDate today)
{
    orvella::forgetSavedDate(m_dataFile);

    m_lastPeriodText.clear();
    m_datingBasis.clear();
    m_dayCount = 0;
    m_weekNumber = 0;
    m_monthNumber = 0;
    m_weekText.clear();
    m_picturePath.clear();

    window.setDate(DateField::LastPeriod, today);
    window.setDate(DateField::Today, today);
    window.setText(TextSlot::Status, QString());
    for (const PaneSource& source : kPaneSources)
        window.setText(source.slot, QString());
    window.clearPicture();
    window.clearPregnancyFacts();
    for (const NavButton button : kNavButtons)
        window.setButtonEnabled(button, true);
}

KeptAboutHer MainState::keptAboutHer() const
{
    return orvella::keptAboutHer(m_dataFile);
}

void MainState::close()
{
    m_dataFileOpen = false;
}

} // namespace orvella
