#include "FirstFrameReport.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>

namespace orvella::bench {

namespace {

class PaintWatcher final : public QObject
{
public:
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

// The process's peak resident memory so far, from the kernel's own count; 0 where it cannot be read.
long peakResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

double processorMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

} // namespace

// The top-level's paint event comes first in a frame, and processEvents returns only once the whole frame
// is drawn and flushed.
void showUntilPainted(QWidget& window)
{
    PaintWatcher watcher;
    window.installEventFilter(&watcher);
    window.show();
    while (!watcher.painted)
        QCoreApplication::processEvents();
    window.removeEventFilter(&watcher);
}

int reportFirstFrame(QWidget& window)
{
    showUntilPainted(window);
    std::printf("painted %ld %.3f\n", peakResidentKiB(), processorMs());
    std::fflush(stdout);
    // ORVELLA_FIRST_FRAME_HOLD_MS keeps the window up that long after the report, for a look at it.
    if (const int holdMs = qEnvironmentVariableIntValue("ORVELLA_FIRST_FRAME_HOLD_MS"); holdMs > 0) {
        QTimer::singleShot(holdMs, &QCoreApplication::quit);
        QCoreApplication::exec();
    }
    return 0;
}

} // namespace orvella::bench
