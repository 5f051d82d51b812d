// The program's start-up, a fresh process to its first frame, beside its floor (floor/StartupFloor.cpp): a
// program of Qt alone that shows a window of the same size, in the same fonts, with the same kinds of
// widgets showing what Orvella shows before the first refresh. Both are children started the same way in
// the same content folder; the time, the processor time and the peak resident memory at the first frame,
// offscreen and on an X server.
#include "ContentFolder.h"
#include "Figures.h"
#include "FirstFrameReport.h"
#include "XvfbServer.h"
#include "ui/Main.h"

#include <QFontInfo>
#include <QLabel>
#include <QProcess>
#include <QTextEdit>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace orvella::bench {

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kMemoryAllowanceMiB = 1.5;
constexpr double kStartupRatioTarget = 1.15;
constexpr int kRuns = 21;

struct FirstFrame
{
    double wallMs = -1;
    double cpuMs = 0;
    double peakMiB = 0;
};

// From starting the child until it reports its first frame; wallMs < 0 on failure.
FirstFrame firstFrameOfChild(const QString& program, const QStringList& arguments,
                             const QProcessEnvironment& environment, const QString& workingDirectory)
{
    QProcess child;
    child.setWorkingDirectory(workingDirectory);
    child.setProcessEnvironment(environment);
    const auto start = Clock::now();
    child.start(program, arguments);
    bool reported = child.waitForStarted(30'000);
    while (reported && !child.canReadLine())
        reported = child.waitForReadyRead(30'000);
    const auto painted = Clock::now();
    const QList<QByteArray> words = child.readLine().trimmed().split(' ');
    child.waitForFinished(30'000);
    if (!reported || words.size() != 3 || words[0] != "painted") {
        // Its messages are told only when it failed: a healthy child's platform chatter is noise here.
        std::fprintf(stderr, "%s\n", child.readAllStandardError().constData());
        return {};
    }
    return {std::chrono::duration<double, std::milli>(painted - start).count(), words[2].toDouble(),
            words[1].toDouble() / 1024.0};
}

// The floor's arguments: the program window's size and the families its fonts resolve to.
QStringList floorArguments()
{
    TF_Main window;
    showUntilPainted(window);
    const auto family = [&](const char* name) {
        return QFontInfo(window.findChild<QWidget*>(QLatin1String(name))->font()).family();
    };
    return {QString::number(window.width()), QString::number(window.height()), family("Label1"),
            family("Label3"), family("E_MonthData")};
}

// The figures are called `name`, `name`_cpu and `name`_memory.
void startupBesideItsFloor(benchmark::State& state, const std::string& name, const char* platform,
                           const QProcessEnvironment& environment)
{
    ContentFolder folder(QDate::currentDate().addDays(-66)); // week 10
    if (!folder.hasRealContent()) {
        state.SkipWithError("the source tree's Data/ has no Data.prd");
        return;
    }
    const QString program = QStringLiteral(ORVELLA_FIRST_FRAME_PROGRAM);
    const QString floor = QStringLiteral(ORVELLA_FIRST_FRAME_FLOOR);
    const QStringList floorArgs = floorArguments();
    // The first run of each pays for reading the executable and the libraries from disk.
    firstFrameOfChild(program, {}, environment, folder.path());
    firstFrameOfChild(floor, floorArgs, environment, folder.path());

    Samples programMs;
    Samples floorMs;
    Samples programCpuMs;
    Samples floorCpuMs;
    Samples programMiB;
    Samples floorMiB;
    bool programFirst = true;
    for (auto _ : state) {
        // Taking turns, so that neither always starts right after the other ends.
        FirstFrame ofProgram;
        FirstFrame ofFloor;
        if (programFirst) {
            ofProgram = firstFrameOfChild(program, {}, environment, folder.path());
            ofFloor = firstFrameOfChild(floor, floorArgs, environment, folder.path());
        } else {
            ofFloor = firstFrameOfChild(floor, floorArgs, environment, folder.path());
            ofProgram = firstFrameOfChild(program, {}, environment, folder.path());
        }
        programFirst = !programFirst;
        if (ofProgram.wallMs < 0 || ofFloor.wallMs < 0) {
            state.SkipWithError("a child process did not paint");
            return;
        }
        programMs.add(ofProgram.wallMs);
        floorMs.add(ofFloor.wallMs);
        programCpuMs.add(ofProgram.cpuMs);
        floorCpuMs.add(ofFloor.cpuMs);
        programMiB.add(ofProgram.peakMiB);
        floorMiB.add(ofFloor.peakMiB);
        state.SetIterationTime(ofProgram.wallMs / 1000.0);
    }

    state.counters["floor_ms"] = floorMs.median();
    state.counters["cpu_ms"] = programCpuMs.median();
    state.counters["floor_cpu_ms"] = floorCpuMs.median();
    state.counters["peak_MiB"] = programMiB.median();
    state.counters["floor_peak_MiB"] = floorMiB.median();
    const std::string runs =
        format("%s, median of %zu runs each, smallest to largest in brackets", platform, programMs.size());
    addFigure({name,
               format("wall clock, %s ms, floor %s ms (%s)", programMs.describe(1).c_str(),
                      floorMs.describe(1).c_str(), runs.c_str()),
               programMs.median() / floorMs.median(), kStartupRatioTarget});
    addFigure({name + "_cpu",
               format("processor time, %s ms, floor %s ms (%s)", programCpuMs.describe(1).c_str(),
                      floorCpuMs.describe(1).c_str(), runs.c_str()),
               programCpuMs.median() / floorCpuMs.median(), kStartupRatioTarget});
    // The goal is an allowance in MiB above the floor, not a proportion of it: the ratio is the excess
    // over the allowance, so 1.0 is the allowance used up exactly.
    const double excess = programMiB.median() - floorMiB.median();
    addFigure({name + "_memory",
               format("peak resident %s MiB, floor %s MiB, %.2f MiB above it (%s; ratio: that excess over "
                      "the %.1f MiB allowed)",
                      programMiB.describe(2).c_str(), floorMiB.describe(2).c_str(), excess, runs.c_str(),
                      kMemoryAllowanceMiB),
               excess / kMemoryAllowanceMiB, 1.0});
}

void BM_StartupOffscreen(benchmark::State& state)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    startupBesideItsFloor(state, "startup", "offscreen", environment);
}

void BM_StartupX11(benchmark::State& state)
{
    const XvfbServer server;
    if (server.display().isEmpty()) {
        state.SkipWithError(server.why().toLocal8Bit().constData());
        addUnmeasured("startup_x11", server.why().toStdString());
        return;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), server.display());
    startupBesideItsFloor(state, "startup_x11", "X11", environment);
}

BENCHMARK(BM_StartupOffscreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kRuns);
BENCHMARK(BM_StartupX11)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kRuns);

} // namespace

} // namespace orvella::bench
