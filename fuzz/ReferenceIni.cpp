#include "ReferenceIni.h"

#include "core/IniScanner.h"
#include "core/TextCodec.h"

#include <QStringView>

namespace orvella::fuzz {

namespace {

constexpr QByteArrayView kUtf8Bom{"\xEF\xBB\xBF"};
constexpr qsizetype kMaxValueCharacters = 2047;

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\v';
}

QStringView trimmed(QStringView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

QList<QStringView> lines(QStringView text)
{
    QList<QStringView> result;
    qsizetype begin = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        result << text.sliced(begin, i - begin);
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        begin = i + 1;
    }
    if (begin < text.size())
        result << text.sliced(begin);
    return result;
}

bool sameName(QStringView a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString cutToCharacters(QStringView value, qsizetype limit)
{
    qsizetype characters = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (i > 0 && value[i].isLowSurrogate() && value[i - 1].isHighSurrogate())
            continue;
        if (++characters > limit)
            return value.first(i).toString();
    }
    return value.toString();
}

} // namespace

std::optional<QString> referenceRead(QByteArrayView bytes, const QString& section, const QString& key)
{
    const TextEncoding encoding = detectEncoding(bytes);
    if (bytes.startsWith(kUtf8Bom))
        bytes = bytes.sliced(kUtf8Bom.size());
    const QString text = decodeText(bytes, encoding);

    bool inSection = false;
    for (const QStringView raw : lines(text)) {
        const QStringView line = trimmed(raw);
        if (line.isEmpty() || line.front() == u';')
            continue;
        if (line.front() == u'[') {
            if (inSection)
                return std::nullopt; // the first section of the name ends here; later copies are not seen
            const QStringView inner = line.sliced(1);
            const qsizetype close = inner.indexOf(u']');
            inSection = sameName(trimmed(close < 0 ? inner : inner.first(close)), section);
            continue;
        }
        if (!inSection)
            continue;
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0 || !sameName(trimmed(line.first(equals)), key))
            continue;
        QStringView value = trimmed(line.sliced(equals + 1));
        if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
            value.back() == value.front())
            value = value.sliced(1, value.size() - 2);
        return cutToCharacters(value, kMaxValueCharacters);
    }
    return std::nullopt;
}

QList<std::pair<QString, QString>> entryNames(QByteArrayView bytes)
{
    const TextEncoding encoding = detectEncoding(bytes);
    const auto name = [&](const IniLine& line) {
        return decodeText(bytes.sliced(line.nameBegin, line.nameEnd - line.nameBegin), encoding);
    };
    QList<std::pair<QString, QString>> names;
    std::optional<QString> section;
    IniScanner scanner(bytes, bytes.startsWith(kUtf8Bom) ? kUtf8Bom.size() : 0);
    while (const auto line = scanner.next()) {
        if (line->kind == IniLine::Kind::Section)
            section = name(*line);
        else if (line->kind == IniLine::Kind::Entry && section)
            names.append({*section, name(*line)});
    }
    return names;
}

} // namespace orvella::fuzz
