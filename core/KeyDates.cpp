#include "core/KeyDates.h"

#include <algorithm>
#include <array>

namespace orvella {

namespace {

constexpr int age(int weeks, int days)
{
    return weeks * 7 + days;
}

struct KeyDateRule
{
    const char* id;
    const char* title;
    int firstDay;
    int lastDay;
    const char* note;
};

// Timings as the NHS, NICE, RCOG, ACOG and CDC give them; where the UK and the US differ, both.
constexpr std::array kRules{
    KeyDateRule{"dating-scan", "Dating scan", age(10, 0), age(13, 6),
                "A first scan usually checks how far along you are and fixes your due date."},
    KeyDateRule{"combined-screening", "Combined screening", age(11, 2), age(14, 1),
                "If you choose it, screening for Down, Edwards and Patau syndromes usually needs a "
                "scan and a blood test within these days."},
    KeyDateRule{"second-trimester", "Second trimester begins", age(14, 0), age(14, 0),
                "Early sickness and tiredness usually ease around now."},
    KeyDateRule{"whooping-cough-uk", "Whooping cough vaccine (UK)", age(16, 0), age(32, 0),
                "In the UK this vaccine is usually offered from 16 weeks and best had by 32 weeks; it can "
                "still be given later."},
    KeyDateRule{"anatomy-scan", "Mid-pregnancy scan", age(18, 0), age(20, 6),
                "This scan usually looks closely at how your baby is growing and forming."},
    KeyDateRule{"glucose-screening", "Glucose screening", age(24, 0), age(28, 0),
                "A test for diabetes of pregnancy is usually done in this window (in the UK, for those "
                "with a higher chance of it)."},
    KeyDateRule{"whooping-cough-us", "Whooping cough vaccine (US)", age(27, 0), age(36, 0),
                "In the US the Tdap vaccine is usually given in each pregnancy in this window, early in it "
                "if possible."},
    KeyDateRule{"third-trimester", "Third trimester begins", age(28, 0), age(28, 0),
                "Checks usually become more frequent from now on."},
    KeyDateRule{"rsv-uk", "RSV vaccine (UK)", age(28, 0), age(28, 0),
                "In the UK this vaccine is usually offered from 28 weeks, all year round, and can be "
                "given up to the birth."},
    KeyDateRule{"rsv-us", "RSV vaccine (US)", age(32, 0), age(36, 6),
                "In most of the US it is usually given in this window only from September to January, "
                "unless the baby is to have an antibody shot instead."},
    KeyDateRule{"group-b-strep", "Group B strep swab (where offered)", age(36, 0), age(37, 6),
                "Where it is offered (routinely in the US, not in the UK), a swab usually checks for group "
                "B strep."},
    KeyDateRule{"term", "Term", age(37, 0), age(37, 0),
                "From now a baby is usually counted as born at term, not early."},
    KeyDateRule{"due-window", "Due window", age(37, 0), age(42, 0),
                "A due date is an estimate; babies usually come within about two weeks either side of it."},
    KeyDateRule{"due-date", "Due date", age(40, 0), age(40, 0),
                "Babies usually come a little before or after this day; only a few arrive on it."},
    KeyDateRule{"induction-discussed", "41 weeks: induction discussed", age(41, 0), age(41, 0),
                "If labor has not started, your midwife or doctor usually talks with you about inducing "
                "it."},
    KeyDateRule{"past-42-weeks", "42 weeks", age(42, 0), age(42, 0),
                "If your baby is not born yet, call your maternity unit: induction or closer checks are "
                "usually arranged by now."},
};

} // namespace

QList<KeyDate> keyDates(QDate lastPeriod)
{
    QList<KeyDate> dates;
    dates.reserve(static_cast<qsizetype>(kRules.size()));
    for (const KeyDateRule& rule : kRules) {
        dates.append({QLatin1String(rule.id), QLatin1String(rule.title), QLatin1String(rule.note),
                      GestationalAge::fromDays(rule.firstDay), GestationalAge::fromDays(rule.lastDay),
                      lastPeriod.addDays(rule.firstDay), lastPeriod.addDays(rule.lastDay)});
    }
    // Stable: dates that start on the same day keep the order above.
    std::stable_sort(dates.begin(), dates.end(),
                     [](const KeyDate& a, const KeyDate& b) { return a.first < b.first; });
    return dates;
}

QString shortAgeText(GestationalAge age)
{
    return QStringLiteral("%1+%2").arg(age.weeks).arg(age.days);
}

QString ageRangeText(const KeyDate& date)
{
    if (!date.isWindow())
        return shortAgeText(date.firstAge);
    return QStringLiteral("%1 to %2").arg(shortAgeText(date.firstAge), shortAgeText(date.lastAge));
}

QList<CalendarEvent> keyDateEvents(const QList<KeyDate>& dates, QDate lastPeriod)
{
    const QString pregnancy = lastPeriod.toString(QStringLiteral("yyyyMMdd"));
    QList<CalendarEvent> events;
    events.reserve(dates.size());
    for (const KeyDate& date : dates) {
        events.append(
            {QStringLiteral("%1-%2@orvella").arg(date.id, pregnancy), date.first, date.last, date.title,
             QStringLiteral("%1\nWhen: %2 weeks.\n%3").arg(date.note, ageRangeText(date), keyDatesCaveat())});
    }
    return events;
}

QString keyDatesCaveat()
{
    return QStringLiteral("These are the usual times, counted from your last period. Your midwife or doctor "
                          "will tell you what is offered where you live.");
}

} // namespace orvella
