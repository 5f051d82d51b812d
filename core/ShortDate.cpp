#include "core/ShortDate.h"

#include "core/Error.h"

#include <QDate>
#include <QTime>

#include <array>

namespace orvella {

namespace {

bool isPatternLetter(QChar c)
{
    return c.isLetter() && c.unicode() < 0x80;
}

// Keeps the text ASCII: direction marks and other format characters are dropped, any other non-ASCII
// literal becomes '/', so the saved text reads back in whatever encoding the data file has.
void appendLiteral(QString& out, QChar c)
{
    if (c.unicode() < 0x80)
        out += c;
    else if (c.category() != QChar::Other_Format)
        out += QLatin1Char('/');
}

std::optional<QTime> parseTime(const QString& text, const QLocale& locale)
{
    static constexpr std::array<const char*, 8> formats{
        "H:mm", "H:mm:ss", "H:mm:ss.zzz", "h:mm AP", "h:mm:ss AP", "h:mmAP", "h:mm:ssAP", "h:mm:ss.zzz AP"};
    const QLocale c = QLocale::c();
    for (const char* format : formats) {
        const QTime time = c.toTime(text, QString::fromLatin1(format));
        if (time.isValid())
            return time;
    }
    for (const auto format : {QLocale::ShortFormat, QLocale::LongFormat}) {
        const QTime time = locale.toTime(text, format);
        if (time.isValid())
            return time;
    }
    return std::nullopt;
}

double fractionOfDay(QTime time)
{
    return time.msecsSinceStartOfDay() / 86'400'000.0;
}

} // namespace

QString shortDatePattern(const QLocale& locale)
{
    const QString pattern = locale.dateFormat(QLocale::ShortFormat);
    QString out;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        if (c == u'\'') {
            // Quoted literal text, where '' stands for one quote.
            qsizetype end = i + 1;
            out += c;
            while (end < pattern.size()) {
                if (pattern[end] == u'\'') {
                    if (end + 1 < pattern.size() && pattern[end + 1] == u'\'') {
                        out += QStringLiteral("''");
                        end += 2;
                        continue;
                    }
                    break;
                }
                appendLiteral(out, pattern[end]);
                ++end;
            }
            out += QLatin1Char('\'');
            i = end + 1;
            continue;
        }
        if (!isPatternLetter(c)) {
            appendLiteral(out, c);
            ++i;
            continue;
        }
        qsizetype run = i;
        while (run < pattern.size() && pattern[run] == c)
            ++run;
        const qsizetype length = run - i;
        if (c == u'y' && length != 4)
            out += QStringLiteral("yyyy");
        else
            out += pattern.mid(i, length);
        i = run;
    }
    return out;
}

QString formatShortDate(DateValue value, const QLocale& locale)
{
    return QLocale::c().toString(toDate(value), shortDatePattern(locale));
}

DateValue parseDateTime(const QString& text, const QLocale& locale)
{
    const QString trimmed = text.trimmed();
    const QString pattern = shortDatePattern(locale);
    const QLocale c = QLocale::c();

    if (const QDate date = c.toDate(trimmed, pattern); date.isValid())
        return toDateValue(date);

    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        if (!trimmed[i].isSpace())
            continue;
        const QDate date = c.toDate(trimmed.left(i).trimmed(), pattern);
        if (!date.isValid())
            continue;
        if (const auto time = parseTime(trimmed.mid(i + 1).trimmed(), locale))
            return toDateValue(date, fractionOfDay(*time));
    }

    if (!trimmed.isEmpty()) {
        if (const auto time = parseTime(trimmed, locale))
            return fractionOfDay(*time);
    }
    throw Error(QStringLiteral("'%1' is not a valid date and time").arg(text));
}

} // namespace orvella
