#pragma once

#include "core/FileStore.h"
#include "core/IniDocument.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace orvella {

// An INI file on the disk, read and edited by the rules of IniDocument. It keeps no copy of the file:
// every read and write goes to the disk at that moment. Constructing one touches nothing.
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
    static constexpr int kMaxValueLength = IniDocument::kMaxValueLength;
    static constexpr qint64 kMaxFileSize = qint64{16} * 1024 * 1024;

    using Status = IniDocument::Status;
    using Lookup = IniDocument::Lookup;
    using Change = IniDocument::Change;

    explicit IniFile(QString path);

    const QString& path() const { return m_path; }

    // The file as it is on the disk now.
    IniDocument read() const;
    // What a reading of the file gave, as a document.
    static IniDocument document(FileContents contents);

    Lookup lookup(const QString& section, const QString& key) const;
    // Several keys of one section from one reading of the file, in the order asked.
    QList<Lookup> lookup(const QString& section, const QStringList& keys) const;

    // The entry's value, or `defaultValue` unchanged when the file, the section or the key is missing
    // or the file cannot be read.
    QString readString(const QString& section, const QString& key, const QString& defaultValue) const;

    // Reads the file, applies the changes to one section (see IniDocument::withChanges) and writes the
    // result in one atomic replace.
    // Throws Error("Unable to write to <path>") when the file cannot be written; the file on disk is
    // then as it was.
    void write(const QString& section, const QList<Change>& changes);
    void writeString(const QString& section, const QString& key, const QString& value);

    // Replaces the file, last read as `current`, by `updated`. Throws the write error as write() does:
    // also when `current` could not be read, so that whatever stands in the file's place stays.
    void replace(const IniDocument& current, const QByteArray& updated);

    // Removes what interrupted writes of this file left behind (see removeStaleTemporaryFiles).
    void removeLeftoverTemporaryFiles() const;

private:
    QString m_path;
};

} // namespace orvella
