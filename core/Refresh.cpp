#include "core/Refresh.h"

#include "core/Calendar.h"
#include "core/Paths.h"
#include "core/Pregnancy.h"
#include "core/ShortDate.h"

namespace orvella {

namespace {

constexpr QLatin1StringView kMissingText{"N/A"};

QString noPictureText(int week)
{
    if (hasWeekPicture(week))
        return {};
    return week < kFirstPictureWeek ? QStringLiteral("No picture before week %1").arg(kFirstPictureWeek)
                                    : QStringLiteral("No picture after week %1").arg(kLastPictureWeek);
}

QString pictureDescription(int week, const IniDocument& pictureNotes)
{
    if (!hasWeekPicture(week))
        return noPictureText(week);
    const QString fallback =
        QStringLiteral("Week %1, %2").arg(week).arg(trimesterName(trimesterOfWeek(week)));
    const QString note = pictureNotes.readString(QLatin1String(kPictureNoteSection) + QString::number(week),
                                                 QLatin1String(kPictureNoteKey), QString());
    return note.trimmed().isEmpty() ? fallback : note;
}

// "Week 10, month 3: 9 weeks 3 days, 1st trimester. Due date: ... . 214 days to go."
QString announcementOf(const WeekView& view)
{
    // Once the pregnancy is over nothing counts on: the week, and how it ended.
    if (view.ended)
        return QStringLiteral("Week %1: %2.").arg(view.weekNumber).arg(view.ended->headline);
    const FactLines& lines = view.factLines;
    if (!lines.beyondCounting.isEmpty())
        return QStringLiteral("Week %1: %2").arg(view.weekNumber).arg(lines.beyondCounting);
    return QStringLiteral("Week %1, month %2: %3, %4. %5. %6.")
        .arg(view.weekNumber)
        .arg(view.monthNumber)
        .arg(lines.age, lines.trimester, lines.dueDate, lines.count);
}

} // namespace

WeekTextSource weekTextSource(WeekPane pane)
{
    switch (pane) {
    case WeekPane::MonthData:
        return {"WebMDWeek", "MonthData"};
    case WeekPane::BabyData:
        return {"WebMDWeek", "BabyData"};
    case WeekPane::MomData:
        return {"WebMDWeek", "MomData"};
    case WeekPane::TipData:
        return {"WebMDWeek", "WeekTipData"};
    case WeekPane::BabyDev:
        return {"KidsHealthWeek", "BabyData"};
    case WeekPane::MomDev:
        return {"KidsHealthWeek", "MomData"};
    }
    return {"", ""};
}

Refresh computeRefresh(const RefreshInputs& inputs, const IniDocument& dataFile, const QLocale& locale,
                       const IniDocument& pictureNotes)
{
    Refresh refresh;
    if (!isOrderAccepted(inputs.lastPeriod, inputs.today)) {
        refresh.refusal = QStringLiteral("Last period date must be before today!");
        return refresh;
    }

    const QDate lastPeriod = toDate(inputs.lastPeriod);
    const QDate today = toDate(inputs.today);
    refresh.lastPeriodText = formatShortDate(inputs.lastPeriod, locale);
    refresh.savedEntries = savedDateChanges(refresh.lastPeriodText, lastPeriod, inputs.record);

    WeekView& view = refresh.view;
    view.dayCount = dayCount(inputs.lastPeriod, inputs.today);
    view.weekNumber = weekNumber(view.dayCount);
    view.monthNumber = monthNumber(view.weekNumber);
    view.weekText = QString::number(view.weekNumber);
    view.picturePath = weekPicturePath(view.weekNumber);
    view.showsPicture = hasWeekPicture(view.weekNumber);
    view.noPictureText = noPictureText(view.weekNumber);
    view.pictureDescription = pictureDescription(view.weekNumber, pictureNotes);
    view.missingPictureText =
        QStringLiteral("The picture of week %1 could not be shown").arg(view.weekNumber);
    view.forwardEnabled = !isPastForwardEnd(view.weekNumber);
    view.status =
        QStringLiteral(" You are now in week %1 - Month %2").arg(view.weekNumber).arg(view.monthNumber);
    view.facts = pregnancyFacts(lastPeriod, today);
    view.factLines = pregnancyFactLines(view.facts, locale);
    if (!inputs.record.end.isOngoing())
        view.ended = endedSummary(inputs.record.end, today, dataFile, locale);
    view.announcement = announcementOf(view);

    for (std::size_t i = 0; i < kWeekPaneCount; ++i) {
        const WeekTextSource source = weekTextSource(static_cast<WeekPane>(i));
        view.texts[i] = dataFile.readString(QLatin1String(source.sectionPrefix) + view.weekText,
                                            QLatin1String(source.key), kMissingText);
    }
    return refresh;
}

} // namespace orvella
