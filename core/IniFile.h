#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvella {

// An INI file read and written by the classic private-profile rules. It keeps no copy of the file:
// every read and write goes to the disk at that moment. Constructing one touches nothing.
//
// Reading: names match in any letter case; blanks around names and values are trimmed; one pair of
// matching surrounding quotes is removed; values are cut at 2047 characters; the first of duplicate
// sections or keys counts. The bytes are UTF-8 when they carry a byte-order mark or are valid UTF-8
// throughout, and Windows-1252 otherwise.
//
// Only a regular file of at most kMaxFileSize bytes is read or written. Anything else at the path (a
// FIFO, a device, a folder, a larger file) is unreadable: reads find nothing and writes fail, leaving it
// alone.
//
// Writing changes only the entries named (adding a key or the section where needed) and keeps every
// other byte, line endings included. The new file replaces the old one atomically and is readable and
// writable by its owner alone.
class IniFile
{
public:
    static constexpr int kMaxValueLength = 2047;
    static constexpr qint64 kMaxFileSize = qint64{16} * 1024 * 1024;

    enum class Status
    {
        Found,
        NoEntry,   // the file was read; the section or the key is not in it
        NoFile,    // nothing at the path, or no folder
        Unreadable // something at the path that is not a readable regular file within the size limit
    };

    struct Lookup
    {
        Status status = Status::NoFile;
        QString value; // empty unless found

        bool found() const { return status == Status::Found; }
    };

    // One change of a write: the key's new value, or nullopt to remove the key.
    struct Change
    {
        QString key;
        std::optional<QString> value;
    };

    explicit IniFile(QString path);

    const QString& path() const { return m_path; }

    Lookup lookup(const QString& section, const QString& key) const;
    // Several keys of one section from one reading of the file, in the order asked.
    QList<Lookup> lookup(const QString& section, const QStringList& keys) const;

    // The entry's value, or `defaultValue` unchanged when the file, the section or the key is missing
    // or the file cannot be read.
    QString readString(const QString& section, const QString& key, const QString& defaultValue) const;

    // Applies the changes in order to one section, in one atomic replace of the file. A value replaces
    // the key's first value in place, or goes in as a new line after the section's last entry, or in a
    // new section at the end of the file. A removal takes out the key's lines in the section (a second
    // line of the same key would otherwise come to light), line break and all.
    // Throws Error("Unable to write to <path>") when the file cannot be written; the file on disk is
    // then as it was.
    void write(const QString& section, const QList<Change>& changes);
    void writeString(const QString& section, const QString& key, const QString& value);

    // Removes what interrupted writes of this file left behind (see removeStaleTemporaryFiles).
    void removeStaleTemporaryFiles() const;

private:
    QString m_path;
};

} // namespace orvella
