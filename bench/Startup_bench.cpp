// The program's start-up, a fresh process to its first frame, beside a floor of the same size that shows
// one text pane with a week's text in the same fonts: both pay for loading, the platform, the fonts and a
// read of the data file, so what is left is the window's own share. The time, the processor time and the
// peak resident memory at the first frame.
#include "ContentFolder.h"
#include "Figures.h"
#include "FirstFrame.h"
#include "ui/Main.h"

#include <QCoreApplication>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace orvella::bench {

namespace {

using Clock = std::chrono::steady_clock;

// Peak resident memory may exceed the floor's by this much.
constexpr double kMemoryAllowanceMiB = 2.0;
constexpr double kStartupRatioTarget = 1.2;

struct FirstFrame
{
    double wallMs = -1;
    double cpuMs = 0;
    double peakMiB = 0;
};

// From starting a child process until it reports its first frame; wallMs < 0 on failure.
FirstFrame firstFrameOfChild(const QString& workingDirectory, const QStringList& arguments)
{
    QProcess child;
    child.setWorkingDirectory(workingDirectory);
    const auto start = Clock::now();
    child.start(QCoreApplication::applicationFilePath(),
                QStringList{QString::fromLatin1(kFirstFrameOption)} + arguments);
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

QSize programWindowSize()
{
    TF_Main window;
    showUntilPainted(window);
    return window.size();
}

void BM_StartupBesideItsFloor(benchmark::State& state)
{
    ContentFolder folder(QDate::currentDate().addDays(-66)); // week 10
    if (!folder.hasRealContent()) {
        state.SkipWithError("the source tree's Data/ has no Data.prd");
        return;
    }
    const QSize size = programWindowSize();
    const QStringList program{QStringLiteral("program")};
    const QStringList floor{QStringLiteral("floor"), QString::number(size.width()),
                            QString::number(size.height())};
    // The first run of each pays for reading the executable and the libraries from disk.
    firstFrameOfChild(folder.path(), program);
    firstFrameOfChild(folder.path(), floor);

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
            ofProgram = firstFrameOfChild(folder.path(), program);
            ofFloor = firstFrameOfChild(folder.path(), floor);
        } else {
            ofFloor = firstFrameOfChild(folder.path(), floor);
            ofProgram = firstFrameOfChild(folder.path(), program);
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

    state.counters["width"] = size.width();
    state.counters["height"] = size.height();
    state.counters["floor_ms"] = floorMs.median();
    state.counters["cpu_ms"] = programCpuMs.median();
    state.counters["floor_cpu_ms"] = floorCpuMs.median();
    state.counters["peak_MiB"] = programMiB.median();
    state.counters["floor_peak_MiB"] = floorMiB.median();
    const std::string runs =
        format("median of %zu runs each, smallest to largest in brackets", programMs.size());
    addFigure({"startup",
               format("wall clock, %s ms, floor %s ms (%s)", programMs.describe(1).c_str(),
                      floorMs.describe(1).c_str(), runs.c_str()),
               programMs.median() / floorMs.median(), kStartupRatioTarget});
    addFigure({"startup_cpu",
               format("processor time, %s ms, floor %s ms (%s)", programCpuMs.describe(1).c_str(),
                      floorCpuMs.describe(1).c_str(), runs.c_str()),
               programCpuMs.median() / floorCpuMs.median(), kStartupRatioTarget});
    // The goal is an allowance in MiB above the floor, not a proportion of it: the ratio is the excess
    // over the allowance, so 1.0 is the allowance used up exactly.
    const double excess = programMiB.median() - floorMiB.median();
    addFigure(
        {"startup_memory",
         format("peak resident %s MiB, floor %s MiB, %.1f MiB above it (%s; ratio: that excess over the "
                "%.0f MiB allowed)",
                programMiB.describe(1).c_str(), floorMiB.describe(1).c_str(), excess, runs.c_str(),
                kMemoryAllowanceMiB),
         excess / kMemoryAllowanceMiB, 1.0});
}

BENCHMARK(BM_StartupBesideItsFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

} // namespace

} // namespace orvella::bench
