#pragma once

#include <QDate>
#include <QString>
#include <QTemporaryDir>

namespace orvella::bench {

// A temporary working folder holding a copy of the program's real content (Data/Data.prd and the week
// pictures from the source tree), with the saved last-period date set, made current while it lives. The
// floors get a copy of the data file of their own (floorDataFilePath), so that neither side's write
// touches the other's file.
class ContentFolder
{
public:
    // `extraBytes` of sections that no week reads go in before the week texts, as a file that grew.
    explicit ContentFolder(QDate lastPeriod, qint64 extraBytes = 0);
    ~ContentFolder();
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    // False when the source tree has no data file; a benchmark without the real content measures nothing.
    bool hasRealContent() const { return m_realContent; }
    QString path() const { return m_dir.path(); }
    QString floorDataFilePath() const { return m_dir.filePath(QStringLiteral("FloorData/Data.prd")); }
    QString pictureFolder() const { return m_dir.filePath(QStringLiteral("Data")); }

private:
    QString m_previous;
    QTemporaryDir m_dir;
    bool m_realContent = false;
};

} // namespace orvella::bench
