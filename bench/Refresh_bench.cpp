// The full refresh of the real window on the real content, picture decode and drawing included, beside
// its floor: the six reads and the one atomic write of the same data file that any refresh must do.
#include "BenchSupport.h"
#include "core/IniFile.h"
#include "core/Paths.h"
#include "ui/Main.h"
#include "ui/PictureBox.h"

#include <QCoreApplication>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>

namespace orvella::bench {
namespace {

using Clock = std::chrono::steady_clock;

double milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

struct Read
{
    const char* section;
    const char* key;
};

constexpr std::array<Read, 6> kWeekTenReads{{
    {"WebMDWeek10", "MonthData"},
    {"WebMDWeek10", "BabyData"},
    {"WebMDWeek10", "MomData"},
    {"WebMDWeek10", "WeekTipData"},
    {"KidsHealthWeek10", "BabyData"},
    {"KidsHealthWeek10", "MomData"},
}};

void floorOfRefresh(IniFile& file, const QString& savedDate)
{
    file.writeString(QStringLiteral("LastPeriodDate"), QStringLiteral("Value"), savedDate);
    for (const Read& read : kWeekTenReads) {
        QString text =
            file.readString(QLatin1String(read.section), QLatin1String(read.key), QStringLiteral("N/A"));
        benchmark::DoNotOptimize(text);
    }
}

void BM_RefreshBesideItsFloor(benchmark::State& state)
{
    const QDate today = QDate::currentDate();
    ContentFolder folder(today.addDays(-66)); // week 10
    if (!folder.hasRealContent() || !folder.hasRealPicture(10)) {
        state.SkipWithError("the source tree's Data/ has no Data.prd or week10.jpg");
        return;
    }

    TF_Main window(today);
    window.show();
    while (!window.windowHandle()->isExposed())
        QCoreApplication::processEvents();
    // The picture is drawn only while its page shows.
    window.setActivePage(Page::Extras);
    QCoreApplication::processEvents();
    const auto* picture = window.findChild<PictureBox*>(QStringLiteral("I_Image"));

    IniFile file(dataFilePath());
    window.B_RefreshClick(nullptr);
    const QString savedDate = window.state().LastPeriodText();

    double refreshTotal = 0;
    double floorTotal = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        window.B_RefreshClick(nullptr);
        // The frame the event loop draws once the handler returns.
        QCoreApplication::processEvents();
        const auto refreshed = Clock::now();
        floorOfRefresh(file, savedDate);
        const auto floorDone = Clock::now();

        if (!picture->isDecoded()) {
            state.SkipWithError("the week picture was not drawn");
            return;
        }
        refreshTotal += milliseconds(refreshed - start);
        floorTotal += milliseconds(floorDone - refreshed);
        state.SetIterationTime(std::chrono::duration<double>(refreshed - start).count());
    }

    const auto iterations = static_cast<double>(state.iterations());
    Ratios& r = ratios();
    r.refreshMs = refreshTotal / iterations;
    r.refreshFloorMs = floorTotal / iterations;
    state.counters["floor_ms"] = r.refreshFloorMs;
    state.counters["ratio"] = r.refreshMs / r.refreshFloorMs;
}

BENCHMARK(BM_RefreshBesideItsFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
} // namespace orvella::bench
