// The data file writer on any file. The input's first three lines are the section, key and value of one
// write; the rest is the file's bytes before it. Afterwards every entry reads as it did, but the written
// one, which reads the new value, and no line but the entry's own has changed.

#include "FuzzSupport.h"
#include "ReferenceIni.h"
#include "core/Error.h"
#include "core/IniFile.h"
#include "core/TextCodec.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

using namespace orvella;

namespace {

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

// A write the program could make: names and value on one line each, a section name without ']', a key
// that is neither a comment nor a section nor split by '=', a value without surrounding quotes, all
// without blanks at their ends (the reader trims them) and in characters the file's encoding holds.
struct Write
{
    QString section;
    QString key;
    QString value;
};

Write sensibleWrite(const QStringList& lines, TextEncoding encoding)
{
    const auto representable = [encoding](const QString& text) {
        return decodeText(encodeText(text, encoding), encoding);
    };
    Write write;
    write.section = withoutBlankEnds(representable(without(lines[0], {u'\r', u'\n', u']'})));
    write.key = withoutBlankEnds(representable(without(lines[1], {u'\r', u'\n', u'='})));
    if (write.key.startsWith(u';') || write.key.startsWith(u'['))
        write.key.prepend(u'k');
    write.value = withoutBlankEnds(representable(without(lines[2], {u'\r', u'\n'}).left(200)));
    while (write.value.size() >= 2 && (write.value.front() == u'"' || write.value.front() == u'\'') &&
           write.value.back() == write.value.front())
        write.value = withoutBlankEnds(write.value.chopped(1));
    return write;
}

bool isLineBreak(char c)
{
    return c == '\r' || c == '\n';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::SplitInput input = fuzz::splitInput(QByteArrayView(data, static_cast<qsizetype>(size)), 3);
    const QByteArray before = input.rest.toByteArray();
    const Write write = sensibleWrite(input.lines, detectEncoding(before));

    const QString path = fuzz::scratchFile(QStringLiteral("Data.prd"));
    fuzz::writeFile(path, before);
    IniFile file(path);

    const QString missing = QStringLiteral("\n<missing>\n");
    QList<std::pair<QString, QString>> names = fuzz::entryNames(before);
    names.resize(std::min<qsizetype>(names.size(), 100));
    QStringList was;
    for (const auto& [section, key] : names)
        was << file.readString(section, key, missing);

    try {
        file.writeString(write.section, write.key, write.value);
    } catch (const Error& error) {
        fuzz::fail("the write failed", error.message());
    }
    const QByteArray after = fuzz::readFile(path);
    const QString where = QStringLiteral("[%1] %2=%3").arg(write.section, write.key, write.value);

    fuzz::check(file.readString(write.section, write.key, missing) == write.value,
                "the written value does not read back", where);
    // A known limit of reading by content: in a Windows-1252 file whose only bytes that are not UTF-8 sat
    // in the old value, the write leaves the whole file valid UTF-8, and the other entries' bytes above
    // 0x7F then read as UTF-8. Their bytes stay the same (the line check below holds that), but what they
    // read as does not, so that comparison is left out for such a file.
    const TextEncoding encodingBefore = detectEncoding(before);
    const TextEncoding encodingAfter = detectEncoding(after);
    fuzz::check(encodingBefore == encodingAfter || encodingAfter == TextEncoding::Utf8,
                "a write left a UTF-8 file no longer UTF-8", where);
    for (qsizetype i = 0; i < names.size() && encodingBefore == encodingAfter; ++i) {
        const auto& [section, key] = names[i];
        if (section.compare(write.section, Qt::CaseInsensitive) == 0 &&
            key.compare(write.key, Qt::CaseInsensitive) == 0)
            continue;
        const QString now = file.readString(section, key, missing);
        fuzz::check(
            now == was[i], "another entry changed",
            QStringLiteral("after %1: [%2] %3 was '%4', now '%5'").arg(where, section, key, was[i], now));
    }

    // Whatever changed lies within one line of the old file: the entry's value, or nothing at all where
    // lines were only added.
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

    // The same write again finds the entry and leaves the file as it is.
    file.writeString(write.section, write.key, write.value);
    fuzz::check(fuzz::readFile(path) == after, "writing the same value again changed the file", where);
    return 0;
}
