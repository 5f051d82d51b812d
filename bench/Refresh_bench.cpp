// A walk through the weeks with the Next Week command, as she would take it: the real window on the real
// content, on the Extras page so that every week's picture is decoded and drawn, each step timed from the
// command until its frame is drawn. Beside each step, its floor (RefreshFloor) for the same week, measured
// right after it under the same load.
#include "ContentFolder.h"
#include "Figures.h"
#include "FirstFrame.h"
#include "RefreshFloor.h"
#include "Stopwatch.h"
#include "core/Calendar.h"
#include "core/ShortDate.h"
#include "ui/Main.h"
#include "ui/PictureBox.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

#include <benchmark/benchmark.h>

namespace orvella::bench {
namespace {

constexpr int kFirstWeek = 1;
constexpr int kLastWeek = 44;
constexpr int kWalks = 7;
// An absolute goal for the slowest step; its ratio is the slowest step over this.
constexpr double kWorstTargetMs = 8.0;
constexpr double kMedianRatioTarget = 1.3;

struct WalkSamples
{
    Samples stepMs;
    Samples floorMs;
    Samples worstOfWalkMs;
};

void addWalkFigures(const char* name, const char* clock, const WalkSamples& walk)
{
    const std::string steps =
        format("weeks %d to %d, %zu walks", kFirstWeek, kLastWeek, walk.worstOfWalkMs.size());
    addFigure({format("refresh_median%s", name),
               format("%s, %.2f ms a step, floor %.2f ms (median of every step of %s)", clock,
                      walk.stepMs.median(), walk.floorMs.median(), steps.c_str()),
               walk.stepMs.median() / walk.floorMs.median(), kMedianRatioTarget});
    // An absolute goal: the ratio is the slowest step over the goal.
    addFigure({format("refresh_worst%s", name),
               format("%s, %s ms, the slowest step of a walk (median of %s, smallest to largest in brackets; "
                      "ratio: over the goal of %.0f ms)",
                      clock, walk.worstOfWalkMs.describe(2).c_str(), steps.c_str(), kWorstTargetMs),
               walk.worstOfWalkMs.median() / kWorstTargetMs, 1.0});
}

void BM_WeekWalkBesideItsFloor(benchmark::State& state)
{
    const QDate today = QDate::currentDate();
    WalkSamples wall;
    WalkSamples cpu;
    RefreshFloor::Parts floorParts;
    // Where a step's processor time goes: the command's handler, then the frame.
    Samples handlerCpu;
    Samples frameCpu;
    int floorRuns = 0;
    for (auto _ : state) {
        // Three days into week 1.
        const QDate lastPeriod = today.addDays(-3);
        ContentFolder folder(lastPeriod);
        const QString savedText = formatShortDate(toDateValue(lastPeriod), QLocale::system());
        if (!folder.hasRealContent()) {
            state.SkipWithError("the source tree's Data/ has no Data.prd");
            return;
        }
        TF_Main window(today);
        showUntilPainted(window);
        window.findChild<QTabWidget*>(QStringLiteral("PC_Main"))->setCurrentIndex(1);
        QCoreApplication::processEvents();
        auto* refresh = window.findChild<QToolButton*>(QStringLiteral("B_Refresh"));
        // The menu command: past week 40 the Next Week button is disabled, the command is not.
        auto* nextWeek = window.findChild<QAction*>(QStringLiteral("NextWeek1"));
        const auto* picture = window.findChild<PictureBox*>(QStringLiteral("I_Image"));
        std::array<const QTextEdit*, RefreshFloor::kTexts> panes{};
        for (std::size_t i = 0; i < panes.size(); ++i)
            panes[i] = window.findChild<QTextEdit*>(QLatin1String(RefreshFloor::kPaneNames[i]));
        RefreshFloor floor;
        const auto* status = window.findChild<QLineEdit*>(QStringLiteral("E_Status"));

        double walkMs = 0;
        double worstWallMs = 0;
        double worstCpuMs = 0;
        for (int week = kFirstWeek; week <= kLastWeek; ++week) {
            const Stopwatch step;
            if (week == kFirstWeek)
                refresh->click();
            else
                nextWeek->trigger();
            const double handlerCpuMs = step.cpuMs();
            // The frame the event loop draws once the handler returns.
            QCoreApplication::processEvents();
            const double stepWallMs = step.wallMs();
            const double stepCpuMs = step.cpuMs();
            handlerCpu.add(handlerCpuMs);
            frameCpu.add(stepCpuMs - handlerCpuMs);

            if (status->text() !=
                QStringLiteral(" You are now in week %1 - Month %2").arg(week).arg(monthNumber(week))) {
                state.SkipWithError("the walk did not reach the week it should have");
                return;
            }
            if (week >= 2 && week <= 40 && !picture->isDecoded()) {
                state.SkipWithError("the week picture was not drawn");
                return;
            }
            std::array<double, RefreshFloor::kTexts> widths{};
            for (std::size_t i = 0; i < panes.size(); ++i)
                widths[i] = panes[i]->document()->textWidth();

            const Stopwatch floorStep;
            const RefreshFloor::Parts parts = floor.run(week, savedText, lastPeriod, widths);
            const double floorWallMs = floorStep.wallMs();
            const double floorCpuMs = floorStep.cpuMs();
            if (!parts.pictureDecoded) {
                state.SkipWithError("the floor could not decode the week picture");
                return;
            }
            floorParts.write += parts.write;
            floorParts.picture += parts.picture;
            floorParts.reads += parts.reads;
            floorParts.layout += parts.layout;
            ++floorRuns;

            wall.stepMs.add(stepWallMs);
            wall.floorMs.add(floorWallMs);
            cpu.stepMs.add(stepCpuMs);
            cpu.floorMs.add(floorCpuMs);
            walkMs += stepWallMs;
            worstWallMs = std::max(worstWallMs, stepWallMs);
            worstCpuMs = std::max(worstCpuMs, stepCpuMs);
        }
        wall.worstOfWalkMs.add(worstWallMs);
        cpu.worstOfWalkMs.add(worstCpuMs);
        state.SetIterationTime(walkMs / 1000.0);
    }

    state.counters["median_ms"] = wall.stepMs.median();
    state.counters["worst_ms"] = wall.worstOfWalkMs.median();
    state.counters["floor_ms"] = wall.floorMs.median();
    state.counters["cpu_median_ms"] = cpu.stepMs.median();
    state.counters["cpu_floor_ms"] = cpu.floorMs.median();
    state.counters["cpu_handler_ms"] = handlerCpu.median();
    state.counters["cpu_frame_ms"] = frameCpu.median();
    // Where the floor's time goes, on average: the write, the picture, the six reads, the six layouts.
    state.counters["floor_write_ms"] = floorParts.write / floorRuns;
    state.counters["floor_picture_ms"] = floorParts.picture / floorRuns;
    state.counters["floor_reads_ms"] = floorParts.reads / floorRuns;
    state.counters["floor_layout_ms"] = floorParts.layout / floorRuns;
    addWalkFigures("", "wall clock", wall);
    addWalkFigures("_cpu", "processor time", cpu);
}

// ORVELLA_BENCH_WALKS sets another number of walks, one for a run under a profiler.
const bool kWalkRegistered = [] {
    const int walks = qEnvironmentVariableIntValue("ORVELLA_BENCH_WALKS");
    benchmark::RegisterBenchmark("BM_WeekWalkBesideItsFloor", BM_WeekWalkBesideItsFloor)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(walks > 0 ? walks : kWalks);
    return true;
}();

} // namespace
} // namespace orvella::bench
