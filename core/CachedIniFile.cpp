#include "core/CachedIniFile.h"

#include <QFile>

#include <utility>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <sys/stat.h>
#endif

namespace orvella {

namespace {

// The file's identity now, following links as the reading does; none when it cannot be told, and the
// file must then be read every time.
std::optional<CachedIniFile::Identity> identityOf(const QString& path)
{
#if defined(Q_OS_UNIX)
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return CachedIniFile::Identity{};
        return std::nullopt;
    }
    return CachedIniFile::Identity{true,
                                   static_cast<quint64>(status.st_dev),
                                   static_cast<quint64>(status.st_ino),
                                   static_cast<qint64>(status.st_size),
                                   static_cast<qint64>(status.st_mtim.tv_sec),
                                   static_cast<qint64>(status.st_mtim.tv_nsec),
                                   static_cast<qint64>(status.st_ctim.tv_sec),
                                   static_cast<qint64>(status.st_ctim.tv_nsec)};
#else
    Q_UNUSED(path);
    return std::nullopt;
#endif
}

} // namespace

CachedIniFile::CachedIniFile(QString path, Reader reader)
    : m_file(std::move(path)), m_reader(std::move(reader))
{}

const IniDocument& CachedIniFile::contents()
{
    // The identity is taken before the reading: a change that lands between the two then shows as a
    // new identity next time, and is read then, rather than hiding behind the identity it made.
    const std::optional<Identity> now = identityOf(m_file.path());
    if (now && m_identity == now)
        return m_contents;
    m_contents = IniFile::document(m_reader(m_file.path(), IniFile::kMaxFileSize));
    m_identity = now;
    return m_contents;
}

bool CachedIniFile::write(const QString& section, const QList<IniDocument::Change>& changes)
{
    const IniDocument& current = contents();
    // A refresh on an unchanged date saves what the file holds already: seen in the section's own lines,
    // without a copy of the whole file to compare.
    if (current.holds(section, changes))
        return false;
    const QByteArray updated = current.withChanges(section, changes);
    // Something that is not a readable file stays as it is, and the replace says so.
    if (current.fileStatus() != IniDocument::Status::Unreadable && updated == current.bytes())
        return false;
    m_file.replace(current, updated);
    // Read again next time: whatever lands after the rename must not hide behind what was written.
    m_identity.reset();
    return true;
}

} // namespace orvella
