#include "ContentFolder.h"

#include "core/DateValue.h"
#include "core/IniFile.h"
#include "core/Paths.h"
#include "core/ShortDate.h"

#include <QDir>
#include <QFile>
#include <QLocale>

namespace orvella::bench {

ContentFolder::ContentFolder(QDate lastPeriod) : m_previous(QDir::currentPath())
{
    QDir(m_dir.path()).mkdir(QStringLiteral("Data"));
    QDir::setCurrent(m_dir.path());
    const QDir source(QStringLiteral(ORVELLA_SOURCE_DIR "/Data"));
    for (const QString& name :
         source.entryList({QStringLiteral("*.prd"), QStringLiteral("*.jpg")}, QDir::Files))
        QFile::copy(source.filePath(name), QStringLiteral("Data/") + name);
    m_realContent = QFile::exists(dataFilePath());
    if (m_realContent)
        IniFile(dataFilePath())
            .writeString(QStringLiteral("LastPeriodDate"), QStringLiteral("Value"),
                         formatShortDate(toDateValue(lastPeriod), QLocale::system()));
}

ContentFolder::~ContentFolder()
{
    QDir::setCurrent(m_previous);
}

} // namespace orvella::bench
