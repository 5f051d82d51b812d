#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace qtfloor {

// The least a reader and writer of an INI data file must do, written for the floors without any of
// Orvella's code: the file is read whole only when its identity (device, inode, size, modification and
// change times) differs from the last reading, its sections are found in one pass over the bytes and
// kept, and a key is looked for in its section's lines alone. One section is replaced by writing a
// temporary file beside it, syncing it, renaming it over the old one and syncing the folder.
//
// It knows only what the content needs: ASCII section and key names in any letter case, the first of
// two sections of a name, blanks trimmed, one pair of quotes removed, values cut at 2047 characters,
// UTF-8 when the whole file is valid UTF-8 and Latin-1 otherwise.
class FloorDataFile
{
public:
    explicit FloorDataFile(const QString& path);

    // Reads the file when it is not the one read last; true when it read.
    bool refresh();

    // The entry's value; nullopt when the section or the key is missing.
    std::optional<QString> value(const QByteArray& section, const QByteArray& key) const;
    // The entry's value as its bytes stand in the file.
    std::optional<QByteArray> rawValue(const QByteArray& section, const QByteArray& key) const;

    // Makes the section hold exactly these entries, in this order, replacing its lines (or appending it),
    // and writes the file. False when the file could not be replaced; it is then as it was.
    using Entry = std::pair<QByteArray, QByteArray>;
    bool writeSection(const QByteArray& section, const QList<Entry>& entries);

private:
    struct Range
    {
        qsizetype headerBegin = 0; // the section's header line
        qsizetype begin = 0;       // its first line after the header
        qsizetype end = 0;         // the next section's header, or the end of the file
    };
    struct Identity
    {
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = -1;
        qint64 modified[2] = {0, 0};
        qint64 changed[2] = {0, 0};
        bool operator==(const Identity&) const = default;
    };

    static std::optional<Identity> identityOf(const QByteArray& path);
    void take(QByteArray bytes);
    bool replaceFile(const QByteArray& bytes) const;

    QByteArray m_path;
    std::optional<Identity> m_identity;
    QByteArray m_bytes;
    bool m_utf8 = true;
    QByteArray m_lineBreak = "\r\n";
    // Lower-case section names; the first section of a name only.
    QHash<QByteArray, Range> m_sections;
};

} // namespace qtfloor
