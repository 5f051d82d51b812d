#include "core/ExportFile.h"

#include "core/Error.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace orvella {

void saveExportFile(const QString& path, const QByteArray& bytes)
{
    const bool replacing = QFileInfo::exists(path);
    QSaveFile out(path);
    // QSaveFile gives a replacement the old file's permissions, and a new file those the umask leaves.
    const bool written =
        out.open(QIODevice::WriteOnly) &&
        (replacing || out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) &&
        out.write(bytes) == bytes.size() && out.commit();
    if (!written)
        throw Error(QStringLiteral("Unable to write to %1").arg(QDir::toNativeSeparators(path)));
}

} // namespace orvella
