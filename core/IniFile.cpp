#include "core/IniFile.h"

#include "core/Error.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

namespace orvella {

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

IniDocument IniFile::document(FileContents contents)
{
    switch (contents.status) {
    case FileReadStatus::Read:
        return IniDocument(std::move(contents.bytes));
    case FileReadStatus::Missing:
        return IniDocument::absent(Status::NoFile);
    case FileReadStatus::Unreadable:
        break;
    }
    return IniDocument::absent(Status::Unreadable);
}

IniDocument IniFile::read() const
{
    return document(readRegularFile(m_path, kMaxFileSize));
}

IniFile::Lookup IniFile::lookup(const QString& section, const QString& key) const
{
    return read().lookup(section, key);
}

QList<IniFile::Lookup> IniFile::lookup(const QString& section, const QStringList& keys) const
{
    return read().lookup(section, keys);
}

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const
{
    return read().readString(section, key, defaultValue);
}

void IniFile::write(const QString& section, const QList<Change>& changes)
{
    const IniDocument current = document(readRegularFile(writeTarget(m_path), kMaxFileSize));
    replace(current, current.withChanges(section, changes));
}

void IniFile::replace(const IniDocument& current, const QByteArray& updated)
{
    const auto fail = [this] {
        throw Error(QStringLiteral("Unable to write to %1").arg(QDir::toNativeSeparators(m_path)));
    };

    const QString target = writeTarget(m_path);
    if (current.fileStatus() == Status::Unreadable)
        fail();
    // The rename would replace a read-only file too; a read-only file must stay as it is.
    if (current.isRead() && !QFileInfo(target).isWritable())
        fail();
    if (!current.isRead() && updated.isEmpty())
        return; // only removals, from a file that is not there
    // A file past the limit would be unreadable from then on.
    if (updated.size() > kMaxFileSize)
        fail();

    if (!replaceFile(target, updated))
        fail();
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    write(section, {Change{key, value}});
}

void IniFile::removeLeftoverTemporaryFiles() const
{
    removeStaleTemporaryFiles(writeTarget(m_path));
}

} // namespace orvella
