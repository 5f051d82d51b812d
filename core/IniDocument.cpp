#include "core/IniDocument.h"

#include "core/IniScanner.h"

#include <QHash>

#include <algorithm>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace orvella {

namespace {

constexpr QByteArrayView kUtf8Bom{"\xEF\xBB\xBF"};

struct Located
{
    std::optional<IniLine> section;
    std::optional<IniLine> entry;
    std::optional<IniLine> lastEntry; // last entry of the section when the key is missing
};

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

class ParsedFile
{
public:
    ParsedFile(QByteArrayView bytes, TextEncoding encoding)
        : m_bytes(bytes), m_encoding(encoding), m_start(bytes.startsWith(kUtf8Bom) ? 3 : 0)
    {}

    TextEncoding encoding() const { return m_encoding; }

    QString text(qsizetype begin, qsizetype end) const
    {
        return decodeText(m_bytes.sliced(begin, end - begin), m_encoding);
    }

    // An entry's value as read: without one pair of surrounding quotes, cut at the length limit. Quotes
    // and blanks are ASCII, so both ends are checked on the bytes; only the start of a long value is
    // decoded, enough for the limit in any encoding (a character takes at most four bytes).
    QString value(const IniLine& entry) const
    {
        qsizetype begin = entry.valueBegin;
        qsizetype end = entry.valueEnd;
        if (end - begin >= 2 && (m_bytes[begin] == '"' || m_bytes[begin] == '\'') &&
            m_bytes[end - 1] == m_bytes[begin]) {
            ++begin;
            --end;
        }
        constexpr qsizetype kMaxValueBytes = qsizetype{IniDocument::kMaxValueLength} * 4;
        return truncatedToCharacters(text(begin, std::min(end, begin + kMaxValueBytes)),
                                     IniDocument::kMaxValueLength);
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

    // Every line of `key` in the section that is read, in order, one at a time: a hostile file may hold
    // millions of them.
    template <typename Visit>
    void forEachEntryOf(const QString& section, const QString& key, Visit visit) const
    {
        bool inside = false;
        IniScanner scanner(m_bytes, m_start);
        while (const auto line = scanner.next()) {
            if (line->kind == IniLine::Kind::Section) {
                if (inside)
                    return;
                inside = matches(*line, section);
            } else if (inside && line->kind == IniLine::Kind::Entry && matches(*line, key)) {
                visit(*line);
            }
        }
    }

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
        // Letter case never changes the number of UTF-16 units, and no encoding takes more than three
        // bytes for one: a longer name cannot match, and is not worth decoding.
        if (bytes.size() > 3 * name.size())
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

private:
    QByteArrayView m_bytes;
    TextEncoding m_encoding;
    qsizetype m_start;
};

bool endsWithLineBreak(const QByteArray& bytes)
{
    return bytes.endsWith('\n') || bytes.endsWith('\r');
}

// `lineBreakBefore` is the first line break of what comes before `bytes` in the file, when they are a part
// of it; empty when there is nothing before them or no line break in it.
QByteArray withEntry(const QByteArray& bytes, TextEncoding encoding, const QString& section,
                     const QString& key, const QString& value, QByteArrayView lineBreakBefore = {})
{
    const ParsedFile file(bytes, encoding);
    const QByteArray encodedValue = encodeText(value, encoding);
    const Located found = file.locate(section, key);

    if (found.entry) {
        QByteArray result = bytes;
        result.replace(found.entry->valueBegin, found.entry->valueEnd - found.entry->valueBegin,
                       encodedValue);
        return result;
    }

    QByteArray lineBreak =
        (lineBreakBefore.isEmpty() ? IniScanner::firstLineBreak(bytes) : lineBreakBefore).toByteArray();
    if (lineBreak.isEmpty())
        lineBreak = "\r\n";
    const QByteArray entryLine = encodeText(key, encoding) + '=' + encodedValue;

    if (found.section) {
        // Right after the section's last entry, before the blank or comment lines that close it.
        const IniLine& anchor = found.lastEntry ? *found.lastEntry : *found.section;
        if (anchor.next == anchor.end)
            return bytes + lineBreak + entryLine;
        // A lone CR right before an LF would join it into one CRLF and swallow the empty line there.
        if (lineBreak == "\r" && anchor.next < bytes.size() && bytes[anchor.next] == '\n')
            lineBreak = "\r\n";
        QByteArray result = bytes;
        result.insert(anchor.next, entryLine + lineBreak);
        return result;
    }

    QByteArray result = bytes;
    if (!result.isEmpty() && result != kUtf8Bom && !endsWithLineBreak(result))
        result += lineBreak;
    result += '[' + encodeText(section, encoding) + ']' + lineBreak + entryLine + lineBreak;
    return result;
}

QByteArray withoutEntry(const QByteArray& bytes, TextEncoding encoding, const QString& section,
                        const QString& key)
{
    QByteArray result;
    qsizetype copied = 0;
    ParsedFile(bytes, encoding).forEachEntryOf(section, key, [&](const IniLine& line) {
        result += QByteArrayView(bytes).sliced(copied, line.begin - copied);
        copied = line.next;
        // A lone CR before the line and an LF after it would join into one CRLF and swallow the empty
        // line that follows: a CR of its own makes that line's break a CRLF instead.
        if (result.endsWith('\r') && copied < bytes.size() && bytes[copied] == '\n')
            result += '\r';
    });
    if (copied == 0)
        return bytes;
    result += QByteArrayView(bytes).sliced(copied);
    return result;
}

} // namespace

struct IniDocument::SectionIndex
{
    std::once_flag built;
    // Every section header, in the order of the file.
    std::vector<IniLine> headers;
    // The first header of each ASCII name, by its lower-case bytes: most names are ASCII, and so is every
    // name the program looks for.
    QHash<QByteArray, std::size_t> firstAscii;
    // The headers whose names are not ASCII, in the order of the file: letter case can make such a name
    // match an ASCII one (the Kelvin sign is a K), so they are asked too.
    std::vector<std::size_t> nonAscii;
};

// The header line of a section and the end of its lines: the next header, or the end of the file.
struct IniDocument::SectionSpan
{
    IniLine header;
    qsizetype end = 0;
};

IniDocument::IniDocument(QByteArray bytes, Status status)
    : m_bytes(std::move(bytes)), m_status(status), m_encoding(detectEncoding(m_bytes)),
      m_sections(std::make_shared<SectionIndex>())
{}

std::optional<IniDocument::SectionSpan> IniDocument::findSection(const QString& section) const
{
    // A document moved from has no index left, and no bytes.
    if (!isRead() || !m_sections)
        return std::nullopt;
    const ParsedFile parsed(m_bytes, m_encoding);
    SectionIndex& index = *m_sections;
    std::call_once(index.built, [&] {
        IniScanner scanner(m_bytes, m_bytes.startsWith(kUtf8Bom) ? 3 : 0);
        while (const auto line = scanner.next()) {
            if (line->kind != IniLine::Kind::Section)
                continue;
            const std::size_t at = index.headers.size();
            index.headers.push_back(*line);
            const QByteArrayView name =
                QByteArrayView(m_bytes).sliced(line->nameBegin, line->nameEnd - line->nameBegin);
            if (!ParsedFile::isAscii(name)) {
                index.nonAscii.push_back(at);
                continue;
            }
            QByteArray lower = name.toByteArray();
            for (char& c : lower)
                c = ParsedFile::asciiLower(c);
            if (!index.firstAscii.contains(lower))
                index.firstAscii.insert(lower, at);
        }
    });

    std::optional<std::size_t> first;
    if (ParsedFile::isAscii(section)) {
        QByteArray lower = section.toLatin1();
        for (char& c : lower)
            c = ParsedFile::asciiLower(c);
        if (const auto found = index.firstAscii.constFind(lower); found != index.firstAscii.cend())
            first = *found;
        for (const std::size_t at : index.nonAscii) {
            if (first && at > *first)
                break;
            if (parsed.matches(index.headers[at], section)) {
                first = at;
                break;
            }
        }
    } else {
        for (std::size_t at = 0; at < index.headers.size(); ++at) {
            if (parsed.matches(index.headers[at], section)) {
                first = at;
                break;
            }
        }
    }
    if (!first)
        return std::nullopt;
    const std::size_t next = *first + 1;
    return SectionSpan{index.headers[*first],
                       next < index.headers.size() ? index.headers[next].begin : m_bytes.size()};
}

IniDocument::IniDocument(QByteArray bytes) : IniDocument(std::move(bytes), Status::NoEntry) {}

IniDocument IniDocument::absent(Status status)
{
    return IniDocument({}, status);
}

IniDocument::Lookup IniDocument::lookup(const QString& section, const QString& key) const
{
    return lookup(section, QStringList{key}).front();
}

QList<IniDocument::Lookup> IniDocument::lookup(const QString& section, const QStringList& keys) const
{
    QList<Lookup> results(keys.size());
    if (!isRead()) {
        for (Lookup& result : results)
            result.status = m_status;
        return results;
    }
    for (Lookup& result : results)
        result.status = Status::NoEntry;
    const std::optional<SectionSpan> span = findSection(section);
    if (!span)
        return results;
    // One pass over the section's lines for all the keys; the first line of each key counts.
    const ParsedFile parsed(m_bytes, m_encoding);
    qsizetype left = keys.size();
    IniScanner scanner(m_bytes, span->header.next);
    for (auto line = scanner.next(); left > 0 && line && line->begin < span->end; line = scanner.next()) {
        if (line->kind != IniLine::Kind::Entry)
            continue;
        for (qsizetype i = 0; i < keys.size(); ++i) {
            if (!results[i].found() && parsed.matches(*line, keys[i])) {
                results[i] = {Status::Found, parsed.value(*line)};
                --left;
            }
        }
    }
    return results;
}

QString IniDocument::readString(const QString& section, const QString& key, const QString& defaultValue) const
{
    const Lookup result = lookup(section, key);
    return result.found() ? result.value : defaultValue;
}

QByteArray IniDocument::withChanges(const QString& section, const QList<Change>& changes) const
{
    // One encoding for all the changes: the file's as it was, whatever a change does to it.
    const std::optional<SectionSpan> span = findSection(section);
    if (!span) {
        QByteArray updated = m_bytes;
        for (const Change& change : changes) {
            updated = change.value ? withEntry(updated, m_encoding, section, change.key, *change.value)
                                   : withoutEntry(updated, m_encoding, section, change.key);
        }
        return updated;
    }

    // Only the section's own lines change: they are edited apart, from its header to the next one, and
    // the rest of the file is copied once around them. New lines take the file's first line break, which
    // lies before the section unless the section comes first.
    const QByteArrayView before = QByteArrayView(m_bytes).first(span->header.begin);
    const QByteArrayView lineBreakBefore = IniScanner::firstLineBreak(before);
    QByteArray part = m_bytes.sliced(span->header.begin, span->end - span->header.begin);
    for (const Change& change : changes) {
        part = change.value ? withEntry(part, m_encoding, section, change.key, *change.value, lineBreakBefore)
                            : withoutEntry(part, m_encoding, section, change.key);
    }
    const QByteArrayView after = QByteArrayView(m_bytes).sliced(span->end);
    QByteArray updated;
    updated.reserve(before.size() + part.size() + after.size());
    updated.append(before).append(part).append(after);
    return updated;
}

bool IniDocument::holds(const QString& section, const QList<Change>& changes) const
{
    if (!isRead())
        return false;
    const std::optional<SectionSpan> span = findSection(section);
    if (!span) {
        // Removals from a section that is not there change nothing; a value would add it.
        return std::all_of(changes.begin(), changes.end(),
                           [](const Change& change) { return !change.value; });
    }
    const ParsedFile parsed(m_bytes, m_encoding);
    for (const Change& change : changes) {
        std::optional<IniLine> first;
        IniScanner scanner(m_bytes, span->header.next);
        for (auto line = scanner.next(); line && line->begin < span->end; line = scanner.next()) {
            if (line->kind == IniLine::Kind::Entry && parsed.matches(*line, change.key)) {
                first = line;
                break;
            }
        }
        if (!change.value) {
            if (first)
                return false;
            continue;
        }
        if (!first ||
            QByteArrayView(m_bytes).sliced(first->valueBegin, first->valueEnd - first->valueBegin) !=
                encodeText(*change.value, m_encoding))
            return false;
    }
    return true;
}

} // namespace orvella
