#include "FirstFrame.h"

#include "Stopwatch.h"
#include "core/IniFile.h"
#include "core/Paths.h"
#include "ui/AppIcon.h"
#include "ui/Fonts.h"
#include "ui/Main.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QMainWindow>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>

#include <cstdio>
#include <memory>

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

// The least a window of this size that shows the week's texts in the program's fonts must cost: the
// platform, the three fonts drawn (window, heading, pane), one read of the data file, as the program's
// start-up makes one, and one text pane with a week's text laid out and drawn.
std::unique_ptr<QWidget> floorWindow(int width, int height)
{
    auto window = std::make_unique<QMainWindow>();
    window->setFont(windowFont());
    window->setFixedSize(width, height);
    auto* pane = new QTextEdit(window.get());
    pane->setReadOnly(true);
    pane->setFont(paneFont(8));
    window->setCentralWidget(pane);

    const QString text = IniFile(dataFilePath())
                             .readString(QStringLiteral("KidsHealthWeek10"), QStringLiteral("BabyData"),
                                         QStringLiteral("N/A"));
    QTextCursor cursor(pane->document());
    QTextCharFormat caption;
    caption.setFont(windowFont());
    cursor.insertText(QStringLiteral("Week 10"), caption);
    cursor.insertBlock();
    QTextCharFormat heading;
    heading.setFont(headingFont());
    cursor.insertText(QStringLiteral("Baby's Development"), heading);
    cursor.insertBlock();
    QTextCharFormat body;
    body.setFont(paneFont(8));
    cursor.insertText(text, body);
    return window;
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

int firstFrameChild(const QStringList& arguments)
{
    std::unique_ptr<QWidget> window;
    if (arguments.value(0) == QLatin1String("program")) {
        // As the program body does; it cannot be linked in, for it holds main().
        QApplication::setWindowIcon(programIcon());
        window = std::make_unique<TF_Main>();
    } else if (arguments.value(0) == QLatin1String("floor") && arguments.size() == 3) {
        window = floorWindow(arguments[1].toInt(), arguments[2].toInt());
    } else {
        return 2;
    }
    showUntilPainted(*window);
    std::printf("painted %ld %.3f\n", peakResidentKiB(), Stopwatch::processorSeconds() * 1000.0);
    std::fflush(stdout);
    return 0;
}

} // namespace orvella::bench
