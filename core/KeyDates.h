#pragma once

#include "core/IcsCalendar.h"
#include "core/Pregnancy.h"

#include <QDate>
#include <QList>
#include <QString>

namespace orvella {

// One date or window of a pregnancy worth keeping: a check, a vaccine, a milestone. Ages are completed
// weeks and days since the effective last period; a single day has the same first and last age.
struct KeyDate
{
    // Stable across runs and versions: calendar programs recognize an exported event again by it.
    QString id;
    QString title;
    // What usually happens then, in one plain line.
    QString note;
    GestationalAge firstAge;
    GestationalAge lastAge;
    QDate first;
    QDate last;

    bool isWindow() const { return first != last; }
};

// The key dates of a pregnancy with this effective last period, in order of their first day.
QList<KeyDate> keyDates(QDate lastPeriod);

// "10+0": completed weeks and days, as maternity notes write an age.
QString shortAgeText(GestationalAge age);

// "10+0 to 13+6", or "37+0" for a single day.
QString ageRangeText(const KeyDate& date);

// The key dates as all-day calendar events. Each event's UID joins the key date's id and the last
// period, so exporting the same pregnancy again updates the events instead of adding copies.
QList<CalendarEvent> keyDateEvents(const QList<KeyDate>& dates, QDate lastPeriod);

// Said once with the list: the dates are the usual ones, and care differs from place to place.
QString keyDatesCaveat();

} // namespace orvella
