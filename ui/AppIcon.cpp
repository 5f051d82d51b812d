#include "ui/AppIcon.h"

#include "ui/OnDemandIconEngine.h"

#include <QFile>
#include <QString>

namespace orvella {

QIcon programIcon()
{
    QList<OnDemandIconEngine::File> files;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString path = QStringLiteral(":/icons/orvella-%1.png").arg(size);
        if (QFile::exists(path))
            files.append({QSize(size, size), path});
    }
    if (files.isEmpty())
        return {};
    // Read size by size when drawn: the window icon is set before the first frame, and many platforms
    // never draw it or draw one size of it.
    return QIcon(new OnDemandIconEngine(std::move(files)));
}

} // namespace orvella
