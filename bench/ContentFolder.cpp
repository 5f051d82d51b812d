#include "ContentFolder.h"

#include "core/DateValue.h"
#include "core/IniFile.h"
#include "core/Paths.h"
#include "core/ShortDate.h"

#include <QDir>
#include <QFile>
#include <QLocale>

namespace orvella::bench {

namespace {

// Sections of notes, about a kilobyte each, in the file's own CRLF line ends.
QByteArray extraSections(qint64 bytes)
{
    QByteArray text;
    text.reserve(bytes + 2048);
    for (int section = 1; text.size() < bytes; ++section) {
        text += "[Notes" + QByteArray::number(section) + "]\r\n";
        for (int key = 1; key <= 8; ++key)
            text += "Note" + QByteArray::number(key) + "=Entry " + QByteArray::number(key) + " of section " +
                    QByteArray::number(section) +
                    ", a line of plain text that no week of the walk reads.\r\n";
        text += "\r\n";
    }
    return text;
}

} // namespace

ContentFolder::ContentFolder(QDate lastPeriod, qint64 extraBytes) : m_previous(QDir::currentPath())
{
    QDir(m_dir.path()).mkdir(QStringLiteral("Data"));
    QDir(m_dir.path()).mkdir(QStringLiteral("FloorData"));
    QDir::setCurrent(m_dir.path());
    const QDir source(QStringLiteral(ORVELLA_SOURCE_DIR "/Data"));
    for (const QString& name :
         source.entryList({QStringLiteral("*.prd"), QStringLiteral("*.jpg")}, QDir::Files))
        QFile::copy(source.filePath(name), QStringLiteral("Data/") + name);
    m_realContent = QFile::exists(dataFilePath());
    if (!m_realContent)
        return;
    if (extraBytes > 0) {
        QFile file(dataFilePath());
        file.open(QIODevice::ReadOnly);
        const QByteArray content = file.readAll();
        file.close();
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(extraSections(extraBytes) + content);
    }
    IniFile(dataFilePath())
        .writeString(QStringLiteral("LastPeriodDate"), QStringLiteral("Value"),
                     formatShortDate(toDateValue(lastPeriod), QLocale::system()));
    QFile::copy(dataFilePath(), floorDataFilePath());
}

ContentFolder::~ContentFolder()
{
    QDir::setCurrent(m_previous);
}

} // namespace orvella::bench
