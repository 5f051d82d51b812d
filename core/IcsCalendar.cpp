#include "core/IcsCalendar.h"

#include "core/ExportFile.h"

#include <QTimeZone>

#include <algorithm>
#include <limits>

namespace orvella {

namespace {

constexpr qsizetype kMaxLineOctets = 75;

// The years a DATE value can hold: four digits.
bool isWritableDate(QDate date)
{
    return date.isValid() && date.year() >= 1 && date.year() <= 9999;
}

QByteArray dateValue(QDate date)
{
    return date.toString(QStringLiteral("yyyyMMdd")).toLatin1();
}

QByteArray line(const char* nameAndParameters, const QByteArray& value)
{
    return icsFoldedLine(QByteArray(nameAndParameters) + ':' + value);
}

QByteArray textLine(const char* name, const QString& text)
{
    return line(name, icsEscapedText(text).toUtf8());
}

} // namespace

QString icsEscapedText(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\\' || c == u';' || c == u',') {
            escaped += u'\\';
            escaped += c;
        } else if (c == u'\r') {
            // CRLF and a lone CR are one line break, like LF.
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            escaped += QLatin1String("\\n");
        } else if (c == u'\n') {
            escaped += QLatin1String("\\n");
        } else if (c.category() == QChar::Other_Control) {
            // Control characters are not allowed in TEXT; a tab is.
            if (c == u'\t')
                escaped += c;
        } else {
            escaped += c;
        }
    }
    return escaped;
}

QByteArray icsFoldedLine(const QByteArray& line)
{
    QByteArray folded;
    folded.reserve(line.size() + line.size() / kMaxLineOctets * 3 + 2);
    qsizetype start = 0;
    // A continuation line begins with one space, which counts towards its 75 octets.
    qsizetype room = kMaxLineOctets;
    while (line.size() - start > room) {
        qsizetype end = start + room;
        // Back off to the start of a UTF-8 sequence: continuation bytes are 10xxxxxx. Bytes that are not
        // UTF-8 may hold no start at all within the room: then the line is cut where the room ends, or
        // the fold would never move on.
        while (end > start && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80)
            --end;
        if (end == start)
            end = start + room;
        folded += line.mid(start, end - start);
        folded += "\r\n ";
        start = end;
        room = kMaxLineOctets - 1;
    }
    folded += line.mid(start);
    folded += "\r\n";
    return folded;
}

int icsSequence(const QDateTime& stamp)
{
    static const QDateTime kEpoch(QDate(2020, 1, 1), QTime(0, 0), QTimeZone::utc());
    const qint64 seconds = kEpoch.secsTo(stamp);
    return static_cast<int>(std::clamp<qint64>(seconds, 0, std::numeric_limits<int>::max()));
}

QByteArray icsCalendar(const QList<CalendarEvent>& events, const QDateTime& stamp)
{
    const QByteArray stampValue =
        stamp.toTimeZone(QTimeZone::utc()).toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toLatin1();
    const QByteArray sequence = QByteArray::number(icsSequence(stamp));
    QByteArray ics;
    ics += line("BEGIN", "VCALENDAR");
    ics += line("VERSION", "2.0");
    ics += line("PRODID", "-//Orvella//Orvella//EN");
    ics += line("CALSCALE", "GREGORIAN");
    ics += line("METHOD", "PUBLISH");
    for (const CalendarEvent& event : events) {
        if (!isWritableDate(event.first) || !isWritableDate(event.last) || event.last < event.first)
            continue;
        ics += line("BEGIN", "VEVENT");
        ics += textLine("UID", event.uid);
        ics += line("DTSTAMP", stampValue);
        ics += line("SEQUENCE", sequence);
        ics += line("DTSTART;VALUE=DATE", dateValue(event.first));
        // The end of an all-day event is the day after its last day; past 31 December 9999 there is no
        // such day to write, and the length says the same.
        const QDate end = event.last.addDays(1);
        if (isWritableDate(end))
            ics += line("DTEND;VALUE=DATE", dateValue(end));
        else
            ics += line("DURATION", "P" + QByteArray::number(event.first.daysTo(end)) + 'D');
        ics += textLine("SUMMARY", event.summary);
        if (!event.description.isEmpty())
            ics += textLine("DESCRIPTION", event.description);
        // Reminders of a window, not appointments: they leave the day free.
        ics += line("TRANSP", "TRANSPARENT");
        if (event.reminder) {
            // An all-day event starts at midnight: 15 hours before is 9 in the morning the day before.
            ics += line("BEGIN", "VALARM");
            ics += line("ACTION", "DISPLAY");
            ics += line("TRIGGER;RELATED=START", "-PT15H");
            ics += textLine("DESCRIPTION", event.summary);
            ics += line("END", "VALARM");
        }
        ics += line("END", "VEVENT");
    }
    ics += line("END", "VCALENDAR");
    return ics;
}

void saveIcsFile(const QString& path, const QByteArray& ics)
{
    saveExportFile(path, ics);
}

} // namespace orvella
