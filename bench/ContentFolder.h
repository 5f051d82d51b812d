#pragma once

#include <QDate>
#include <QString>
#include <QTemporaryDir>

namespace orvella::bench {

// A temporary working folder holding a copy of the program's real content (Data/Data.prd and the week
// pictures from the source tree), with the saved last-period date set, made current while it lives.
class ContentFolder
{
public:
    explicit ContentFolder(QDate lastPeriod);
    ~ContentFolder();
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    // False when the source tree has no data file; a benchmark without the real content measures nothing.
    bool hasRealContent() const { return m_realContent; }
    QString path() const { return m_dir.path(); }

private:
    QString m_previous;
    QTemporaryDir m_dir;
    bool m_realContent = false;
};

} // namespace orvella::bench
