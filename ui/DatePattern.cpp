#include "ui/DatePattern.h"

namespace orvella {

namespace {

DatePatternPiece::Kind fieldKind(QChar c)
{
    switch (c.unicode()) {
    case u'd':
        return DatePatternPiece::Kind::Day;
    case u'M':
        return DatePatternPiece::Kind::Month;
    case u'y':
        return DatePatternPiece::Kind::Year;
    default:
        return DatePatternPiece::Kind::Literal;
    }
}

// Calls `onLiteral(text, source)` and `onField(kind, letters)` for each piece in order; `source` is the
// literal as written in the pattern, quotes included.
template <typename Literal, typename Field>
void scanDatePattern(const QString& pattern, Literal onLiteral, Field onField)
{
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        if (c == u'\'') {
            QString text;
            qsizetype end = i + 1;
            while (end < pattern.size()) {
                if (pattern[end] == u'\'') {
                    if (end + 1 < pattern.size() && pattern[end + 1] == u'\'') {
                        text += u'\'';
                        end += 2;
                        continue;
                    }
                    break;
                }
                text += pattern[end];
                ++end;
            }
            // A quote right after a quote is one quote character, not an empty quoted text.
            if (end == i + 1 && end < pattern.size() && text.isEmpty())
                text = QStringLiteral("'");
            const qsizetype next = qMin(end + 1, pattern.size());
            onLiteral(text, pattern.mid(i, next - i));
            i = next;
            continue;
        }
        const DatePatternPiece::Kind kind = fieldKind(c);
        if (kind == DatePatternPiece::Kind::Literal) {
            onLiteral(QString(c), QString(c));
            ++i;
            continue;
        }
        qsizetype run = i;
        while (run < pattern.size() && pattern[run] == c)
            ++run;
        onField(kind, pattern.mid(i, run - i));
        i = run;
    }
}

} // namespace

QList<DatePatternPiece> splitDatePattern(const QString& pattern)
{
    QList<DatePatternPiece> pieces;
    scanDatePattern(
        pattern,
        [&](const QString& text, const QString&) {
            if (!pieces.isEmpty() && pieces.last().kind == DatePatternPiece::Kind::Literal)
                pieces.last().text += text;
            else
                pieces.append({DatePatternPiece::Kind::Literal, text});
        },
        [&](DatePatternPiece::Kind kind, const QString& letters) {
            pieces.append({kind, letters});
        });
    return pieces;
}

QString displayDatePattern(const QLocale& locale)
{
    QString out;
    scanDatePattern(
        locale.dateFormat(QLocale::ShortFormat),
        [&](const QString&, const QString& source) { out += source; },
        [&](DatePatternPiece::Kind kind, const QString& letters) {
            out += kind == DatePatternPiece::Kind::Year ? QStringLiteral("yyyy") : letters;
        });
    return out;
}

} // namespace orvella
