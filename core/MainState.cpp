#include "core/MainState.h"

#include "core/Calendar.h"
#include "core/Paths.h"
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

MainState::MainState(QLocale locale) : m_locale(std::move(locale)) {}

void MainState::startUp(WindowOps& window, QDate currentDate)
{
    window.setDate(DateField::Today, currentDate);
    DataFile.emplace(dataFilePath());
    LastPeriodText = DataFile->readString(kSavedDateSection, kSavedDateKey, QString());
    if (LastPeriodText.isEmpty())
        window.setDate(DateField::LastPeriod, currentDate);
    else
        window.setDate(DateField::LastPeriod, toDate(parseDateTime(LastPeriodText, m_locale)));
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

    LastPeriodText = formatShortDate(lastPeriod, m_locale);
    if (!DataFile)
        DataFile.emplace(dataFilePath());
    DataFile->writeString(kSavedDateSection, kSavedDateKey, LastPeriodText);

    DayCount = dayCount(lastPeriod, today);
    WeekNumber = weekNumber(DayCount);
    PicturePath = weekPicturePath(WeekNumber);

    if (!hasWeekPicture(WeekNumber) || !window.loadPicture(PicturePath))
        window.clearPicture();

    MonthNumber = monthNumber(WeekNumber);
    if (isPastForwardEnd(WeekNumber)) {
        window.setButtonEnabled(NavButton::NextM, false);
        window.setButtonEnabled(NavButton::NextW, false);
    }

    WeekText = QString::number(WeekNumber);
    window.setText(TextSlot::Status,
                   QStringLiteral(" You are now in week %1 - Month %2").arg(WeekNumber).arg(MonthNumber));

    for (const PaneSource& source : kPaneSources) {
        const QString section = QLatin1String(source.sectionPrefix) + WeekText;
        window.setText(source.slot, DataFile->readString(section, QLatin1String(source.key), kMissingText));
    }
}

void MainState::navigate(WindowOps& window, int tag)
{
    const QDate today = toDate(window.dateValue(DateField::Today));
    window.setDate(DateField::Today, today.addDays(navigationStep(tag)));
    refresh(window);
}

void MainState::close()
{
    DataFile.reset();
}

} // namespace orvella
