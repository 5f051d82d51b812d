#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace orvella {

// An all-day event or a run of whole days.
struct CalendarEvent
{
    QString uid;
    QDate first;
    // The last day of the event, included.
    QDate last;
    QString summary;
    QString description;
    // A reminder the day before the first day.
    bool reminder = false;
};

// An iCalendar (RFC 5545) file of all-day events, as calendar programs import it: UTF-8, CRLF line
// ends, lines folded at 75 octets, TEXT values escaped. `stamp` is when the file was made: it is each
// event's DTSTAMP, and its SEQUENCE grows with it, so that a calendar that imports a later file with the
// same UIDs takes its events as new versions of the ones it has. An event with a day outside the years 1
// to 9999, which the format cannot write, is left out.
QByteArray icsCalendar(const QList<CalendarEvent>& events, const QDateTime& stamp);

// The SEQUENCE of every event in a file made at `stamp`: the seconds since the start of 2020 (UTC), so
// that every later export carries a higher one; 0 before that.
int icsSequence(const QDateTime& stamp);

// A TEXT value with backslashes, semicolons, commas and line breaks escaped.
QString icsEscapedText(const QString& text);

// One content line, folded so that no physical line is longer than 75 octets, never inside a UTF-8
// sequence of valid UTF-8; every physical line ends with CRLF.
QByteArray icsFoldedLine(const QByteArray& line);

// Writes a calendar file as saveExportFile does.
void saveIcsFile(const QString& path, const QByteArray& ics);

} // namespace orvella
