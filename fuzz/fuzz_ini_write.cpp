// The data file writer on any file. The input's first three lines are the section, the keys and the values
// of one write, and the rest is the file's bytes before it. Keys are separated by '=' and values by the
// byte 0x1F; a value of the single byte 0x7F removes its key, and a key without a value gets the empty
// one. Afterwards every touched key reads its last value (or nothing, when its last change removed it),
// every other entry reads as it did, and every line of the old file but the touched entries' is still
// there, in order.

#include "FuzzSupport.h"
#include "ReferenceIni.h"
#include "core/Error.h"
#include "core/IniFile.h"
#include "core/IniScanner.h"
#include "core/TextCodec.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

using namespace orvella;

namespace {

constexpr int kMaxChanges = 4;
constexpr QLatin1StringView kRemove{"\x7f"};
constexpr QByteArrayView kUtf8Bom{"\xEF\xBB\xBF"};

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\v';
}

QString withoutBlankEnds(QString text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text.remove(0, 1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

QString without(QString text, std::initializer_list<char16_t> characters)
{
    for (const char16_t c : characters)
        text.remove(QChar(c));
    return text;
}

// A write the program could make: names and values on one line each, a section name without ']', keys
// that are neither comments nor sections nor split by '=', values without surrounding quotes, all without
// blanks at their ends (the reader trims them) and in characters the file's encoding holds.
struct Write
{
    QString section;
    QList<IniFile::Change> changes;
};

Write sensibleWrite(const QStringList& lines, TextEncoding encoding)
{
    const auto representable = [encoding](const QString& text) {
        return decodeText(encodeText(text, encoding), encoding);
    };
    Write write;
    write.section = withoutBlankEnds(representable(without(lines[0], {u'\r', u'\n', u']'})));
    const QStringList keys = lines[1].split(u'=');
    const QStringList values = lines[2].split(QChar(0x1F));
    for (qsizetype i = 0; i < std::min<qsizetype>(keys.size(), kMaxChanges); ++i) {
        QString key = withoutBlankEnds(representable(without(keys[i], {u'\r', u'\n'})));
        if (key.startsWith(u';') || key.startsWith(u'['))
            key.prepend(u'k');
        const QString rawValue = i < values.size() ? values[i] : QString();
        if (rawValue == kRemove) {
            write.changes.append({key, std::nullopt});
            continue;
        }
        QString value = withoutBlankEnds(representable(without(rawValue, {u'\r', u'\n'}).left(200)));
        while (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
               value.back() == value.front())
            value = withoutBlankEnds(value.chopped(1));
        write.changes.append({key, value});
    }
    return write;
}

bool isLineBreak(char c)
{
    return c == '\r' || c == '\n';
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The texts of the file's lines, without the touched entries of the section that is read (the first of
// its name) and, when `withoutHeader`, without that section's header line.
QList<QByteArray> untouchedLines(QByteArrayView bytes, TextEncoding encoding, const Write& write,
                                 bool withoutHeader)
{
    const auto name = [&](const IniLine& line) {
        return decodeText(bytes.sliced(line.nameBegin, line.nameEnd - line.nameBegin), encoding);
    };
    QList<QByteArray> lines;
    enum
    {
        Before,
        Inside,
        After
    } where = Before;
    IniScanner scanner(bytes, bytes.startsWith(kUtf8Bom) ? kUtf8Bom.size() : 0);
    while (const auto line = scanner.next()) {
        if (line->kind == IniLine::Kind::Section) {
            if (where == Inside)
                where = After;
            else if (where == Before && sameName(name(*line), write.section)) {
                where = Inside;
                if (withoutHeader)
                    continue;
            }
        } else if (where == Inside && line->kind == IniLine::Kind::Entry) {
            const QString key = name(*line);
            if (std::any_of(write.changes.begin(), write.changes.end(),
                            [&](const IniFile::Change& change) { return sameName(change.key, key); }))
                continue;
        }
        lines << bytes.sliced(line->begin, line->end - line->begin).toByteArray();
    }
    return lines;
}

bool hasSection(QByteArrayView bytes, TextEncoding encoding, const QString& section)
{
    IniScanner scanner(bytes, bytes.startsWith(kUtf8Bom) ? kUtf8Bom.size() : 0);
    while (const auto line = scanner.next()) {
        if (line->kind == IniLine::Kind::Section &&
            sameName(decodeText(bytes.sliced(line->nameBegin, line->nameEnd - line->nameBegin), encoding),
                     section))
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::SplitInput input = fuzz::splitInput(QByteArrayView(data, static_cast<qsizetype>(size)), 3);
    const QByteArray before = input.rest.toByteArray();
    const TextEncoding encodingBefore = detectEncoding(before);
    const Write write = sensibleWrite(input.lines, encodingBefore);

    const QString path = fuzz::scratchFile(QStringLiteral("Data.prd"));
    fuzz::writeFile(path, before);
    IniFile file(path);

    const QString missing = QStringLiteral("\n<missing>\n");
    QList<std::pair<QString, QString>> names = fuzz::entryNames(before);
    names.resize(std::min<qsizetype>(names.size(), 100));
    QStringList was;
    for (const auto& [section, key] : names)
        was << file.readString(section, key, missing);

    QString where = QStringLiteral("[%1]").arg(write.section);
    for (const IniFile::Change& change : write.changes)
        where += QStringLiteral(" %1=%2").arg(change.key, change.value.value_or(QStringLiteral("<remove>")));

    try {
        file.write(write.section, write.changes);
    } catch (const Error& error) {
        fuzz::fail("the write failed", error.message() + QStringLiteral(": ") + where);
    }
    const QByteArray after = fuzz::readFile(path);

    // The last change of each key holds.
    for (qsizetype i = 0; i < write.changes.size(); ++i) {
        const IniFile::Change& change = write.changes[i];
        const bool changedLater =
            std::any_of(write.changes.begin() + i + 1, write.changes.end(),
                        [&](const IniFile::Change& later) { return sameName(later.key, change.key); });
        if (changedLater)
            continue;
        const QString now = file.readString(write.section, change.key, missing);
        fuzz::check(now == change.value.value_or(missing),
                    change.value ? "a written value does not read back" : "a removed key is still there",
                    QStringLiteral("%1: %2 reads '%3'").arg(where, change.key, now));
    }

    // A known limit of reading by content: in a Windows-1252 file whose only bytes that are not UTF-8 sat
    // in the old values, the write leaves the whole file valid UTF-8, and the other entries' bytes above
    // 0x7F then read as UTF-8. Their bytes stay the same (the line check below holds that), but what they
    // read as does not, so that comparison is left out for such a file.
    const TextEncoding encodingAfter = detectEncoding(after);
    fuzz::check(encodingBefore == encodingAfter || encodingAfter == TextEncoding::Utf8,
                "a write left a UTF-8 file no longer UTF-8", where);
    for (qsizetype i = 0; i < names.size() && encodingBefore == encodingAfter; ++i) {
        const QString& section = names[i].first;
        const QString& key = names[i].second;
        const bool touched =
            sameName(section, write.section) &&
            std::any_of(write.changes.begin(), write.changes.end(),
                        [&](const IniFile::Change& change) { return sameName(change.key, key); });
        if (touched)
            continue;
        const QString now = file.readString(section, key, missing);
        fuzz::check(
            now == was[i], "another entry changed",
            QStringLiteral("after %1: [%2] %3 was '%4', now '%5'").arg(where, section, key, was[i], now));
    }

    // Every line but the touched entries' (and a new section's header) is still there, as it was.
    const bool newSection = !hasSection(before, encodingBefore, write.section);
    fuzz::check(untouchedLines(before, encodingBefore, write, false) ==
                    untouchedLines(after, encodingBefore, write, newSection),
                "the write changed, lost or added a line besides the touched entries", where);

    // One value set: whatever changed lies within one line of the old file, the entry's value, or nothing
    // at all where lines were only added.
    if (write.changes.size() == 1 && write.changes.front().value) {
        qsizetype prefix = 0;
        const qsizetype shorter = std::min(before.size(), after.size());
        while (prefix < shorter && before[prefix] == after[prefix])
            ++prefix;
        qsizetype suffix = 0;
        while (suffix < shorter - prefix &&
               before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
            ++suffix;
        const QByteArrayView removed = QByteArrayView(before).sliced(prefix, before.size() - prefix - suffix);
        fuzz::check(std::none_of(removed.begin(), removed.end(), isLineBreak),
                    "the write changed more than the entry's line", where);
    }

    // The same write again leaves the file as it is, when it changes each key once (a key removed and set
    // again moves to the end of its section each time).
    bool eachKeyOnce = true;
    for (qsizetype i = 0; i < write.changes.size(); ++i) {
        for (qsizetype j = i + 1; j < write.changes.size(); ++j)
            eachKeyOnce = eachKeyOnce && !sameName(write.changes[i].key, write.changes[j].key);
    }
    if (eachKeyOnce) {
        file.write(write.section, write.changes);
        fuzz::check(fuzz::readFile(path) == after, "writing the same changes again changed the file", where);
    }
    return 0;
}
