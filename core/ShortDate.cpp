#include "core/ShortDate.h"

#include "core/DatePattern.h"
#include "core/Error.h"

#include <QDate>
#include <QTime>

#include <array>

namespace orvella {

namespace {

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
    QString out;
    for (const DatePatternPiece& piece : splitDatePattern(locale.dateFormat(QLocale::ShortFormat))) {
        if (piece.kind == DatePatternPiece::Kind::Literal) {
            for (const QChar c : piece.source)
                appendLiteral(out, c);
        } else if (piece.kind == DatePatternPiece::Kind::Year) {
            out += QStringLiteral("yyyy");
        } else {
            out += piece.source;
        }
    }
    return out;
}

QString displayDatePattern(const QLocale& locale)
{
    QList<DatePatternPiece> pieces = splitDatePattern(locale.dateFormat(QLocale::ShortFormat));
    for (DatePatternPiece& piece : pieces) {
        if (piece.kind == DatePatternPiece::Kind::Year)
            piece.source = QStringLiteral("yyyy");
    }
    return joinDatePattern(pieces);
}

QString mediumDatePattern(const QLocale& locale)
{
    QList<DatePatternPiece> pieces = splitDatePattern(locale.dateFormat(QLocale::LongFormat));
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (pieces[i].kind != DatePatternPiece::Kind::Weekday)
            continue;
        // The weekday goes with the separator that joins it to the rest: the one after it when it
        // leads ("dddd, d MMMM yyyy"), else the one before it.
        const bool literalBefore = i > 0 && pieces[i - 1].kind == DatePatternPiece::Kind::Literal;
        const bool literalAfter =
            i + 1 < pieces.size() && pieces[i + 1].kind == DatePatternPiece::Kind::Literal;
        qsizetype from = i;
        qsizetype count = 1;
        if (literalAfter && (i == 0 || !literalBefore)) {
            count = 2;
        } else if (literalBefore) {
            from = i - 1;
            count = 2;
        }
        pieces.remove(from, count);
        i = from - 1;
    }
    for (DatePatternPiece& piece : pieces) {
        if (piece.kind == DatePatternPiece::Kind::Month && piece.text.size() > 3)
            piece.source = QStringLiteral("MMM");
    }
    return joinDatePattern(pieces);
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
