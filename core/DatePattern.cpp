#include "core/DatePattern.h"

namespace orvella {

namespace {

using Kind = DatePatternPiece::Kind;

bool isPatternLetter(QChar c)
{
    return c.unicode() < 0x80 && c.isLetter();
}

Kind fieldKind(QChar letter, qsizetype count)
{
    switch (letter.unicode()) {
    case u'd':
        return count >= 3 ? Kind::Weekday : Kind::Day;
    case u'M':
        return Kind::Month;
    case u'y':
        return Kind::Year;
    default:
        return Kind::Other;
    }
}

void appendLiteral(QList<DatePatternPiece>& pieces, const QString& text, const QString& source)
{
    if (!pieces.isEmpty() && pieces.last().kind == Kind::Literal) {
        pieces.last().text += text;
        pieces.last().source += source;
        return;
    }
    pieces.append({Kind::Literal, text, source});
}

} // namespace

QList<DatePatternPiece> splitDatePattern(const QString& pattern)
{
    QList<DatePatternPiece> pieces;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        if (c == u'\'') {
            // Quoted text, where '' stands for one quote; '' outside quotes is one quote too.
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
            const bool closed = end < pattern.size();
            if (closed && end == i + 1)
                text = QStringLiteral("'");
            const qsizetype next = closed ? end + 1 : end;
            appendLiteral(pieces, text,
                          pattern.mid(i, next - i) + (closed ? QString() : QStringLiteral("'")));
            i = next;
            continue;
        }
        if (!isPatternLetter(c)) {
            appendLiteral(pieces, QString(c), QString(c));
            ++i;
            continue;
        }
        qsizetype run = i;
        while (run < pattern.size() && pattern[run] == c)
            ++run;
        const QString letters = pattern.mid(i, run - i);
        pieces.append({fieldKind(c, letters.size()), letters, letters});
        i = run;
    }
    return pieces;
}

QString joinDatePattern(const QList<DatePatternPiece>& pieces)
{
    QString pattern;
    for (const DatePatternPiece& piece : pieces)
        pattern += piece.source;
    return pattern;
}

} // namespace orvella
