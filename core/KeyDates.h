#pragma once

#include "core/IcsCalendar.h"
#include "core/Pregnancy.h"
#include "core/SavedDate.h"

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace orvella {

// One date or window worth keeping: a check, a vaccine, a milestone. Ages are completed weeks and days
// since the day the date is counted from (the effective last period, or the birth); a single day has
// the same first and last age.
struct KeyDate
{
    enum class CountedFrom
    {
        LastPeriod,
        Birth
    };

    // The kind of date, stable across runs, versions and schedules: an exported event is recognized
    // again by it, so the UK's and the US's version of the same check share it.
    QString id;
    QString title;
    // What usually happens then, in one plain line.
    QString note;
    CountedFrom countedFrom = CountedFrom::LastPeriod;
    GestationalAge firstAge;
    GestationalAge lastAge;
    QDate first;
    QDate last;

    bool isWindow() const { return first != last; }
    // Over once its last day is behind `today`.
    bool isPast(QDate today) const { return last < today; }
};

// The key dates of a pregnancy with this effective last period under one schedule of care, in order of
// their first day: the schedule's own dates and those that hold everywhere. Dates after 31 December
// 9999, which no calendar file can hold, are left out.
QList<KeyDate> keyDates(QDate lastPeriod, CareSchedule schedule);

// The checks after a birth on `birth` under one schedule of care, in order.
QList<KeyDate> postnatalDates(QDate birth, CareSchedule schedule);

// "10+0": completed weeks and days, as maternity notes write an age.
QString shortAgeText(GestationalAge age);

// "10+0 to 13+6" or "37+0" for a date counted from the last period; "6 to 8 weeks after the birth"
// for one counted from the birth.
QString ageRangeText(const KeyDate& date);

// What the Key Dates list shows: a heading, a line or two on what the dates are counted from, the
// dates, and the caveat. While the pregnancy is ongoing it lists the pregnancy's dates; after a birth
// only the checks that follow it; after any other end nothing, and says so gently.
struct KeyDatesListing
{
    QString heading;
    QStringList introLines;
    QList<KeyDate> dates;
    QString emptyText; // shown instead of the list when it holds no dates
    QString caveat;
};

KeyDatesListing keyDatesListing(QDate lastPeriod, const QString& datingBasis, CareSchedule schedule,
                                const PregnancyEnd& end, const QLocale& locale);

// How the key dates go into a calendar file.
struct KeyDateExport
{
    // The pregnancy's calendar id: each event's UID joins it to the date's id, so a later export of the
    // same pregnancy updates its events in place, however it has been dated since.
    QString calendarId;
    QDate today;
    // Dates already over: left out, or exported with "(past)" after their title.
    bool includePast = false;
    // A reminder the day before each date still to come.
    bool remindDayBefore = false;
};

// The dates as all-day calendar events, in the order given.
QList<CalendarEvent> keyDateEvents(const QList<KeyDate>& dates, const KeyDateExport& how);

// Said once with the pregnancy's list: the dates are the usual ones, and care differs from place to place.
QString keyDatesCaveat();

} // namespace orvella
