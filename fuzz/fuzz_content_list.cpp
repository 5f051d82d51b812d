// The launcher's reader of checksum lists (orvella-content-list) on any list. Every entry it lets
// through is a checksum and a plain file name that the launcher may split at blanks and build paths
// from; it is exactly what a second reader, written from the same rules as one regular expression per
// line, finds; and the list it writes reads back as the same entries.

#include "ContentList.h"
#include "FuzzSupport.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cstddef>
#include <cstdint>

using namespace orvella;

namespace {

// A line as sha256sum writes it for a plain file name, with an optional CR at its end.
QList<ContentEntry> referenceRead(QByteArrayView text)
{
    static const QRegularExpression line(
        QStringLiteral("^([0-9a-f]{64}) [ *]([A-Za-z0-9_@-][A-Za-z0-9._@-]{0,254})\\r?$"));
    QList<ContentEntry> entries;
    QSet<QByteArray> names;
    // Latin-1 keeps one character for each byte, so no byte can pass for another.
    const QStringList lines = QString::fromLatin1(text.data(), text.size()).split(u'\n');
    for (const QString& each : lines) {
        const QRegularExpressionMatch match = line.match(each);
        if (!match.hasMatch())
            continue;
        const QByteArray name = match.captured(2).toLatin1();
        if (names.contains(name))
            continue;
        names.insert(name);
        entries.append({match.captured(1).toLatin1(), name});
    }
    return entries;
}

QString shown(const QList<ContentEntry>& entries)
{
    return QString::fromLatin1(writeContentList(entries));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView text(data, static_cast<qsizetype>(size));
    const QList<ContentEntry> entries = readContentList(text);

    QSet<QByteArray> names;
    for (const ContentEntry& entry : entries) {
        fuzz::check(entry.sum.size() == 64 &&
                        std::all_of(entry.sum.begin(), entry.sum.end(),
                                    [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }),
                    "a checksum that is not 64 lower-case hexadecimal digits",
                    QString::fromLatin1(entry.sum));
        fuzz::check(isContentFileName(entry.name) && !entry.name.contains('/') && !entry.name.contains(' ') &&
                        !entry.name.startsWith('.'),
                    "a name the launcher must never see", QString::fromLatin1(entry.name));
        fuzz::check(!names.contains(entry.name), "a name read twice", QString::fromLatin1(entry.name));
        names.insert(entry.name);
    }
    fuzz::check(entries == referenceRead(text), "the two readers differ",
                shown(entries) + QStringLiteral("----\n") + shown(referenceRead(text)));
    fuzz::check(readContentList(writeContentList(entries)) == entries,
                "the list written reads back otherwise", shown(entries));
    return 0;
}
