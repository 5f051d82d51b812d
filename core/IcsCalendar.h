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
};

// An iCalendar (RFC 5545) file of all-day events, as calendar programs import it: UTF-8, CRLF line
// ends, lines folded at 75 octets, TEXT values escaped. `stamp` is when the file was made.
QByteArray icsCalendar(const QList<CalendarEvent>& events, const QDateTime& stamp);

// A TEXT value with backslashes, semicolons, commas and line breaks escaped.
QString icsEscapedText(const QString& text);

// One content line, folded so that no physical line is longer than 75 octets, never inside a UTF-8
// sequence; every physical line ends with CRLF.
QByteArray icsFoldedLine(const QByteArray& line);

// Writes a calendar file whole or not at all: a failure leaves any older file at `path` as it was and
// throws Error("Unable to write to <path>").
void saveIcsFile(const QString& path, const QByteArray& ics);

} // namespace orvella
