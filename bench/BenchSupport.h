#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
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

    // False when the source tree had no content and a stand-in had to be written.
    bool hasRealContent() const { return m_realContent; }
    bool hasRealPicture(int week) const;
    QString path() const { return m_dir.path(); }

private:
    QString m_previous;
    QTemporaryDir m_dir;
    bool m_realContent = false;
};

// The ratios the benchmarks measure, printed once all have run.
struct Ratios
{
    double refreshMs = 0;
    double refreshFloorMs = 0;
    // A fresh process to its first frame: Orvella's window, and a bare QMainWindow of the same size.
    double startupMs = 0;
    double bareStartupMs = 0;
    // The same inside a running application: building and showing the window alone.
    double windowMs = 0;
    double bareWindowMs = 0;
};

Ratios& ratios();

// The child side of the start-up benchmark, run in a fresh process in a content folder: shows Orvella's
// window ("main") or a bare QMainWindow of the given size ("bare WIDTH HEIGHT"), writes one line to
// standard output once the first frame is painted, and ends.
inline constexpr const char* kFirstFrameOption = "--first-frame";
int firstFrameChild(const QStringList& arguments);

} // namespace orvella::bench
