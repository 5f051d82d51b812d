#include "core/MainState.h"

#include "core/Calendar.h"
#include "core/Paths.h"
#include "core/Pregnancy.h"
#include "core/ShortDate.h"

#include <array>
#include <utility>

namespace orvella {

namespace {

const QString kSavedDateSection = QStringLiteral("LastPeriodDate");
const QString kSavedDateKey = QStringLiteral("Value");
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
    m_lastPeriodText = m_dataFile.readString(kSavedDateSection, kSavedDateKey, QString());
    if (m_lastPeriodText.isEmpty())
        window.setDate(DateField::LastPeriod, currentDate);
    else
        window.setDate(DateField::LastPeriod, toDate(parseDateTime(m_lastPeriodText, m_locale)));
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
    m_dataFile.writeString(kSavedDateSection, kSavedDateKey, m_lastPeriodText);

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

void MainState::close()
{
    m_dataFileOpen = false;
}

} // namespace orvella
