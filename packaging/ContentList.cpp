#include "ContentList.h"

#include <QSet>

#include <algorithm>

namespace orvella {

namespace {

constexpr qsizetype kSumLength = 64;
constexpr qsizetype kMaxNameLength = 255;

bool isLowerHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

bool isNameCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '@' || c == '-';
}

} // namespace

bool isContentFileName(QByteArrayView name)
{
    return !name.isEmpty() && name.size() <= kMaxNameLength && name.front() != '.' &&
           std::all_of(name.begin(), name.end(), isNameCharacter);
}

QList<ContentEntry> readContentList(QByteArrayView text)
{
    QList<ContentEntry> entries;
    QSet<QByteArray> names;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        QByteArrayView line = text.sliced(start, end - start);
        start = end + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.size() < kSumLength + 3)
            continue;
        const QByteArrayView sum = line.first(kSumLength);
        const QByteArrayView name = line.sliced(kSumLength + 2);
        const char mode = line[kSumLength + 1];
        if (!std::all_of(sum.begin(), sum.end(), isLowerHex) || line[kSumLength] != ' ' ||
            (mode != ' ' && mode != '*') || !isContentFileName(name))
            continue;
        const QByteArray ownName = name.toByteArray();
        if (names.contains(ownName))
            continue;
        names.insert(ownName);
        entries.append({sum.toByteArray(), ownName});
    }
    return entries;
}

QByteArray writeContentList(const QList<ContentEntry>& entries)
{
    QByteArray text;
    for (const ContentEntry& entry : entries)
        text += entry.sum + "  " + entry.name + '\n';
    return text;
}

} // namespace orvella
