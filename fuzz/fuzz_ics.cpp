// The calendar file writer: TEXT escaping, line folding, and whole files of all-day events. The input's
// first six bytes give an event's first day and length (any day Qt can hold, inside the years a file can
// write or not); the rest is its text, read as UTF-8, and folded again as raw bytes.

#include "FuzzSupport.h"
#include "core/IcsCalendar.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringDecoder>
#include <QTimeZone>

#include <cstddef>
#include <cstdint>

using namespace orvella;

namespace {

constexpr qsizetype kMaxLineOctets = 75;

// What a reader takes a TEXT value for, from RFC 5545: one line break for CRLF, CR or LF; no control
// character but the tab.
QString expectedText(const QString& text)
{
    QString expected;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            continue; // the LF that follows stands for both
        if (c == u'\r' || c == u'\n')
            expected += u'\n';
        else if (c == u'\t' || c.category() != QChar::Other_Control)
            expected += c;
    }
    return expected;
}

// Undoes TEXT escapes as a reader does; a finding when the value holds what it may not hold unescaped.
QString unescaped(const QString& value)
{
    QString text;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        fuzz::check(c != u';' && c != u',', "an unescaped ';' or ',' in a TEXT value", value);
        fuzz::check(c == u'\t' || c.category() != QChar::Other_Control, "a control character in a TEXT value",
                    value);
        if (c != u'\\') {
            text += c;
            continue;
        }
        fuzz::check(i + 1 < value.size(), "a TEXT value ends in a lone backslash", value);
        const QChar next = value[++i];
        if (next == u'n' || next == u'N')
            text += u'\n';
        else if (next == u'\\' || next == u';' || next == u',')
            text += next;
        else
            fuzz::fail("an unknown escape in a TEXT value", value);
    }
    return text;
}

// The physical lines of a folded text, checked: CRLF after each, none longer than 75 octets, each
// continuation starting with a space, and none splitting a UTF-8 sequence when the whole is valid UTF-8.
// Returns the unfolded content lines.
QList<QByteArray> unfolded(const QByteArray& folded, bool validUtf8)
{
    fuzz::check(folded.endsWith("\r\n"), "folded text does not end with CRLF", QString::fromUtf8(folded));
    QList<QByteArray> lines;
    qsizetype start = 0;
    while (start < folded.size()) {
        const qsizetype crlf = folded.indexOf("\r\n", start);
        const QByteArray line = folded.mid(start, crlf - start);
        const QString shown = QString::fromUtf8(line);
        fuzz::check(!line.contains('\r') && !line.contains('\n'), "a bare CR or LF in a folded line", shown);
        fuzz::check(line.size() <= kMaxLineOctets, "a folded line longer than 75 octets", shown);
        if (validUtf8) {
            QStringDecoder utf8(QStringDecoder::Utf8);
            [[maybe_unused]] const QString decoded = utf8(line);
            fuzz::check(!utf8.hasError(), "a fold splits a UTF-8 sequence", shown);
        }
        if (!lines.isEmpty() && line.startsWith(' '))
            lines.last() += line.mid(1);
        else
            lines.append(line);
        start = crlf + 2;
    }
    return lines;
}

bool isUtf8(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    [[maybe_unused]] const QString decoded = utf8(bytes);
    return !utf8.hasError();
}

void checkDateValue(const QByteArray& line, const QByteArray& name)
{
    if (!line.startsWith(name))
        return;
    const QByteArray value = line.mid(line.indexOf(':') + 1);
    const QDate day = QDate::fromString(QString::fromLatin1(value), QStringLiteral("yyyyMMdd"));
    fuzz::check(value.size() == 8 && day.isValid(), "a DATE value that is not a day of four-digit year",
                QString::fromLatin1(line));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 6)
        return 0;
    const QByteArray rest(reinterpret_cast<const char*>(data) + 6, static_cast<qsizetype>(size) - 6);
    const QString text = QString::fromUtf8(rest);

    // Escaping: the reader gets back the text, less what TEXT cannot hold.
    const QString escaped = icsEscapedText(text);
    fuzz::check(unescaped(escaped) == expectedText(text), "an escaped text reads back as another", text);

    // Folding a content line, and folding any bytes at all.
    const QByteArray line = "DESCRIPTION:" + escaped.toUtf8();
    const QList<QByteArray> lines = unfolded(icsFoldedLine(line), true);
    fuzz::check(lines == QList<QByteArray>{line}, "a folded line unfolds to another", text);
    if (!rest.contains('\r') && !rest.contains('\n')) {
        const QList<QByteArray> raw = unfolded(icsFoldedLine(rest), isUtf8(rest));
        fuzz::check(raw == QList<QByteArray>{rest}, "folded bytes unfold to others", QString::fromUtf8(rest));
    }

    // A whole file: one event of this text on a day anywhere in Qt's calendar, written only where the
    // format can hold it.
    const std::int64_t dayOffset =
        (std::int64_t{data[0]} << 24 | std::int64_t{data[1]} << 16 | data[2] << 8 | data[3]) -
        (std::int64_t{1} << 31);
    const QDate first = QDate(9999, 12, 31).addDays(dayOffset % 4'000'000);
    const QDate last = first.addDays(data[4] << 8 | data[5]);
    const QList<CalendarEvent> events{
        {text + QStringLiteral("@orvella"), first, last, text, text, (data[5] & 1) != 0}};
    const QByteArray ics = icsCalendar(events, QDateTime(QDate(2026, 3, 10), QTime(9, 30), QTimeZone::utc()));
    int depth = 0;
    int descriptions = 0;
    for (const QByteArray& content : unfolded(ics, true)) {
        if (content.startsWith("BEGIN:"))
            ++depth;
        else if (content.startsWith("END:"))
            --depth;
        fuzz::check(depth >= 0, "END without BEGIN", QString::fromUtf8(ics));
        checkDateValue(content, "DTSTART;VALUE=DATE:");
        checkDateValue(content, "DTEND;VALUE=DATE:");
        if (content.startsWith("DESCRIPTION:") && depth == 2) {
            ++descriptions;
            fuzz::check(unescaped(QString::fromUtf8(content.mid(12))) == expectedText(text),
                        "the event's description reads back as another", text);
        }
    }
    fuzz::check(depth == 0, "BEGIN without END", QString::fromUtf8(ics));
    const bool writable = first.year() >= 1 && last.year() <= 9999;
    fuzz::check(ics.contains("BEGIN:VEVENT") == writable, "an event written or left out wrongly",
                first.toString(Qt::ISODate) + u' ' + last.toString(Qt::ISODate));
    fuzz::check(descriptions == (writable && !text.isEmpty() ? 1 : 0), "the description is missing or twice",
                text);
    return 0;
}
