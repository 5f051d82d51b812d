// The program's start-up to its first painted frame, beside a bare QMainWindow of the same size.
// Measured twice: from a fresh process (what the user waits for: loading, platform, fonts, the window
// with FormCreate's read of the real data file, the first frame), and inside a running application
// (the window's own share of it).
#include "BenchSupport.h"
#include "ui/Main.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QObject>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

namespace orvella::bench {

namespace {

using Clock = std::chrono::steady_clock;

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

// Shows the window and returns once its first frame is drawn: the top-level's paint event comes first
// in a frame, and processEvents returns only when the whole frame is done.
void showUntilPainted(QWidget& window)
{
    PaintWatcher watcher;
    window.installEventFilter(&watcher);
    window.show();
    while (!watcher.painted)
        QCoreApplication::processEvents();
    window.removeEventFilter(&watcher);
}

double milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

QSize mainWindowSize()
{
    TF_Main window(QDate::currentDate());
    showUntilPainted(window);
    return window.size();
}

// Milliseconds from starting a child process until it reports its first frame; negative on failure.
double firstFrameOfChild(const QString& workingDirectory, const QStringList& arguments)
{
    QProcess child;
    child.setWorkingDirectory(workingDirectory);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const auto start = Clock::now();
    child.start(QCoreApplication::applicationFilePath(),
                QStringList{QString::fromLatin1(kFirstFrameOption)} + arguments);
    if (!child.waitForReadyRead(30'000))
        return -1;
    const auto painted = Clock::now();
    child.waitForFinished(30'000);
    return milliseconds(painted - start);
}

void BM_StartupOfAFreshProcess(benchmark::State& state)
{
    const QDate today = QDate::currentDate();
    ContentFolder folder(today.addDays(-66));
    if (!folder.hasRealContent()) {
        state.SkipWithError("the source tree's Data/ has no Data.prd");
        return;
    }
    const QSize size = mainWindowSize();
    const QStringList bare{QStringLiteral("bare"), QString::number(size.width()),
                           QString::number(size.height())};

    double startupTotal = 0;
    double bareTotal = 0;
    for (auto _ : state) {
        const double startup = firstFrameOfChild(folder.path(), {QStringLiteral("main")});
        const double bareStartup = firstFrameOfChild(folder.path(), bare);
        if (startup < 0 || bareStartup < 0) {
            state.SkipWithError("a child process did not paint");
            return;
        }
        startupTotal += startup;
        bareTotal += bareStartup;
        state.SetIterationTime(startup / 1000.0);
    }

    const auto iterations = static_cast<double>(state.iterations());
    Ratios& r = ratios();
    r.startupMs = startupTotal / iterations;
    r.bareStartupMs = bareTotal / iterations;
    state.counters["bare_ms"] = r.bareStartupMs;
    state.counters["ratio"] = r.startupMs / r.bareStartupMs;
}

BENCHMARK(BM_StartupOfAFreshProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_WindowInARunningApplication(benchmark::State& state)
{
    const QDate today = QDate::currentDate();
    ContentFolder folder(today.addDays(-66));
    if (!folder.hasRealContent()) {
        state.SkipWithError("the source tree's Data/ has no Data.prd");
        return;
    }
    // The first window of a process also loads fonts, the style and the platform; neither side of this
    // comparison pays for that.
    const QSize size = mainWindowSize();
    {
        QMainWindow warm;
        warm.setFixedSize(size);
        showUntilPainted(warm);
    }

    double windowTotal = 0;
    double bareTotal = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        auto window = std::make_unique<TF_Main>(today);
        showUntilPainted(*window);
        const auto shown = Clock::now();
        window.reset();
        QCoreApplication::processEvents();

        const auto bareStart = Clock::now();
        auto bare = std::make_unique<QMainWindow>();
        bare->setFixedSize(size);
        showUntilPainted(*bare);
        const auto bareShown = Clock::now();
        bare.reset();
        QCoreApplication::processEvents();

        windowTotal += milliseconds(shown - start);
        bareTotal += milliseconds(bareShown - bareStart);
        state.SetIterationTime(std::chrono::duration<double>(shown - start).count());
    }

    const auto iterations = static_cast<double>(state.iterations());
    Ratios& r = ratios();
    r.windowMs = windowTotal / iterations;
    r.bareWindowMs = bareTotal / iterations;
    state.counters["bare_ms"] = r.bareWindowMs;
    state.counters["ratio"] = r.windowMs / r.bareWindowMs;
}

BENCHMARK(BM_WindowInARunningApplication)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int firstFrameChild(const QStringList& arguments)
{
    std::unique_ptr<QWidget> window;
    if (arguments.value(0) == QLatin1String("main")) {
        window = std::make_unique<TF_Main>(QDate::currentDate());
    } else if (arguments.value(0) == QLatin1String("bare") && arguments.size() == 3) {
        auto bare = std::make_unique<QMainWindow>();
        bare->setFixedSize(arguments[1].toInt(), arguments[2].toInt());
        window = std::move(bare);
    } else {
        return 2;
    }
    showUntilPainted(*window);
    std::puts("painted");
    std::fflush(stdout);
    return 0;
}

} // namespace orvella::bench
