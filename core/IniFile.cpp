#include "core/IniFile.h"

#include "core/Error.h"
#include "core/IniScanner.h"
#include "core/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <optional>

namespace orvella {

namespace {

constexpr QByteArrayView kUtf8Bom{"\xEF\xBB\xBF"};

struct Located
{
    std::optional<IniLine> section;
    std::optional<IniLine> entry;
    std::optional<IniLine> lastEntry; // last entry of the section when the key is missing
};

class ParsedFile
{
public:
    explicit ParsedFile(QByteArrayView bytes)
        : m_bytes(bytes), m_encoding(detectEncoding(bytes)), m_start(bytes.startsWith(kUtf8Bom) ? 3 : 0)
    {}

    TextEncoding encoding() const { return m_encoding; }

    QString text(qsizetype begin, qsizetype end) const
    {
        return decodeText(m_bytes.sliced(begin, end - begin), m_encoding);
    }

    Located locate(const QString& section, const QString& key) const
    {
        Located found;
        IniScanner scanner(m_bytes, m_start);
        while (const auto line = scanner.next()) {
            if (line->kind == IniLine::Kind::Section) {
                // Only the first section of a name counts: a later copy is never seen.
                if (found.section)
                    break;
                if (matches(*line, section))
                    found.section = line;
            } else if (found.section && line->kind == IniLine::Kind::Entry) {
                if (matches(*line, key)) {
                    found.entry = line;
                    break;
                }
                found.lastEntry = line;
            }
        }
        return found;
    }

private:
    bool matches(const IniLine& line, const QString& name) const
    {
        // Most names are ASCII on both sides: compare the bytes without decoding the line.
        const QByteArrayView bytes = m_bytes.sliced(line.nameBegin, line.nameEnd - line.nameBegin);
        if (bytes.size() == name.size() && isAscii(bytes) && isAscii(name)) {
            for (qsizetype i = 0; i < bytes.size(); ++i) {
                if (asciiLower(bytes[i]) != asciiLower(static_cast<char>(name[i].unicode())))
                    return false;
            }
            return true;
        }
        if (isAscii(bytes) && isAscii(name))
            return false;
        return text(line.nameBegin, line.nameEnd).compare(name, Qt::CaseInsensitive) == 0;
    }

    static bool isAscii(QByteArrayView bytes)
    {
        return std::all_of(bytes.begin(), bytes.end(),
                           [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    }
    static bool isAscii(const QString& text)
    {
        return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    }
    static char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

    QByteArrayView m_bytes;
    TextEncoding m_encoding;
    qsizetype m_start;
};

QString unquoted(QString value)
{
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

// Cuts after `limit` characters, never between the halves of a surrogate pair.
QString truncatedToCharacters(QString value, int limit)
{
    int characters = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i].isLowSurrogate() && i > 0 && value[i - 1].isHighSurrogate())
            continue;
        if (++characters > limit) {
            value.truncate(i);
            break;
        }
    }
    return value;
}

bool endsWithLineBreak(const QByteArray& bytes)
{
    return bytes.endsWith('\n') || bytes.endsWith('\r');
}

QByteArray withEntry(const QByteArray& bytes, const QString& section, const QString& key,
                     const QString& value)
{
    const ParsedFile file(bytes);
    const QByteArray encodedValue = encodeText(value, file.encoding());
    const Located found = file.locate(section, key);

    if (found.entry) {
        QByteArray result = bytes;
        result.replace(found.entry->valueBegin, found.entry->valueEnd - found.entry->valueBegin,
                       encodedValue);
        return result;
    }

    QByteArray lineBreak = IniScanner::firstLineBreak(bytes).toByteArray();
    if (lineBreak.isEmpty())
        lineBreak = "\r\n";
    const QByteArray entryLine = encodeText(key, file.encoding()) + '=' + encodedValue;

    if (found.section) {
        // Right after the section's last entry, before the blank or comment lines that close it.
        const IniLine& anchor = found.lastEntry ? *found.lastEntry : *found.section;
        if (anchor.next == anchor.end)
            return bytes + lineBreak + entryLine;
        QByteArray result = bytes;
        result.insert(anchor.next, entryLine + lineBreak);
        return result;
    }

    QByteArray result = bytes;
    if (!result.isEmpty() && result != kUtf8Bom && !endsWithLineBreak(result))
        result += lineBreak;
    result += '[' + encodeText(section, file.encoding()) + ']' + lineBreak + entryLine + lineBreak;
    return result;
}

} // namespace

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return defaultValue;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return defaultValue;

    const ParsedFile parsed(bytes);
    const Located found = parsed.locate(section, key);
    if (!found.entry)
        return defaultValue;
    return truncatedToCharacters(unquoted(parsed.text(found.entry->valueBegin, found.entry->valueEnd)),
                                 kMaxValueLength);
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    const auto fail = [this] {
        throw Error(QStringLiteral("Unable to write to %1").arg(QDir::toNativeSeparators(m_path)));
    };

    QByteArray bytes;
    const QFileInfo info(m_path);
    if (info.exists()) {
        // The rename below would replace a read-only file too; a read-only file must stay as it is.
        if (!info.isFile() || !info.isWritable())
            fail();
        QFile current(m_path);
        if (!current.open(QIODevice::ReadOnly))
            fail();
        bytes = current.readAll();
        if (current.error() != QFileDevice::NoError)
            fail();
    }

    const QByteArray updated = withEntry(bytes, section, key, value);

    // QSaveFile writes a temporary file beside the old one, syncs it and renames it over the old one, so
    // a crash or a full disk leaves either the old file or the new one, never a mix.
    QSaveFile out(m_path);
    if (!out.open(QIODevice::WriteOnly))
        fail();
    if (out.write(updated) != updated.size()) {
        out.cancelWriting();
        fail();
    }
    if (!out.commit())
        fail();
}

} // namespace orvella
