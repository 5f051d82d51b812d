#pragma once

#include "core/FileStore.h"
#include "core/IniFile.h"

#include <QString>

#include <functional>
#include <optional>

namespace orvella {

// An INI file read once for each use and not at all while it is the same file, unchanged, as at the
// last reading: the same device and inode, size, and modification and change times. Any change made
// by hand or by another program between two uses is seen at the next one.
class CachedIniFile
{
public:
    using Reader = std::function<FileContents(const QString& path, qint64 maxSize)>;

    // Constructing one touches nothing on the disk. `reader` reads the whole file (readRegularFile).
    explicit CachedIniFile(QString path, Reader reader = readRegularFile);

    const QString& path() const { return m_file.path(); }
    const IniFile& file() const { return m_file; }

    // The file's contents as they are now.
    const IniDocument& contents();

    // Applies the changes to one section of the contents now, and writes the file only when that
    // changes its bytes. True when it wrote. Throws the write error (see IniFile::replace); the file is
    // then as it was.
    bool write(const QString& section, const QList<IniDocument::Change>& changes);

    // What tells one state of a file from another without reading it.
    struct Identity
    {
        bool exists = false;
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = 0;
        qint64 modifiedSeconds = 0;
        qint64 modifiedNanoseconds = 0;
        qint64 changedSeconds = 0;
        qint64 changedNanoseconds = 0;
        bool operator==(const Identity&) const = default;
    };

private:
    IniFile m_file;
    Reader m_reader;
    // The identity the contents were read under; none when they must be read again.
    std::optional<Identity> m_identity;
    IniDocument m_contents = IniDocument::absent(IniDocument::Status::NoFile);
};

} // namespace orvella
