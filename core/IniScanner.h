#pragma once

#include <QByteArrayView>

#include <optional>

namespace orvella {

// One line of an INI file as byte offsets into the file. Structure characters ([ ] = ; CR LF and the
// blanks) are ASCII, so the scan works on the bytes of both UTF-8 and Windows-1252 files.
struct IniLine
{
    enum class Kind
    {
        Section,
        Entry,
        Other
    };

    Kind kind = Kind::Other;
    qsizetype begin = 0;     // first byte of the line
    qsizetype end = 0;       // end of the line's text, before its line break
    qsizetype next = 0;      // first byte of the next line (after the line break)
    qsizetype nameBegin = 0; // section name, or the key of an entry, trimmed
    qsizetype nameEnd = 0;
    qsizetype valueBegin = 0; // value of an entry, trimmed (quotes still on)
    qsizetype valueEnd = 0;
};

class IniScanner
{
public:
    explicit IniScanner(QByteArrayView bytes, qsizetype start = 0);

    // The next line, or nullopt at the end of the file.
    std::optional<IniLine> next();

    // The first line break in the file: CRLF, LF or CR; empty when the file has none.
    static QByteArrayView firstLineBreak(QByteArrayView bytes);

private:
    QByteArrayView m_bytes;
    qsizetype m_pos;
};

} // namespace orvella
