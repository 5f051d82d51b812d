// What a week picture costs the window: loading the file into the picture control and drawing it, from
// an empty control (or, for ShownAgain, the same file loaded again while it is shown), for a real week
// picture beside small files that cost a decoder far more than their size suggests. Each row reports its
// time, the processor time it took (cpu_ms, which holds steadier than the time on a shared machine), the
// outcome (shown = 1, cleared = 0) and the peak of the process's resident memory above what it held before
// the picture (peak_MiB).
//
// The four hostile files that came with the security review are read from the folder named by
// ORVELLA_HOSTILE_PICTURES (by default ../shared/hostile-pictures beside the source tree); their rows are
// skipped when it is missing. The other hostile shapes are made in code.
#include "JpegFixtures.h"
#include "ui/Main.h"
#include "ui/PictureBox.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <malloc.h>
#include <memory>
#include <string>

namespace orvella::bench {
namespace {

using Clock = std::chrono::steady_clock;
namespace fixtures = orvella::testing;

// From /proc/self/status, in KiB; 0 where it cannot be read.
long statusKiB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

// The processor time of the whole process, in seconds: decoding may use threads of the library's own.
double processorSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Lowers the process's recorded peak to what it holds now (Linux 4.0 and later).
void resetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

QString hostileFolder()
{
    const QString named = qEnvironmentVariable("ORVELLA_HOSTILE_PICTURES");
    return named.isEmpty() ? QStringLiteral(ORVELLA_SOURCE_DIR "/../shared/hostile-pictures") : named;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A window in a folder of its own that holds the row's picture.
struct Scene
{
    Scene() : previous(QDir::currentPath())
    {
        QDir(folder.path()).mkdir(QStringLiteral("Data"));
        QDir::setCurrent(folder.path());
        window = std::make_unique<TF_Main>(QDate(2026, 12, 12));
        box = window->findChild<PictureBox*>(QStringLiteral("I_Image"));
    }
    ~Scene()
    {
        window.reset();
        QDir::setCurrent(previous);
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    QString previous;
    QTemporaryDir folder;
    std::unique_ptr<TF_Main> window;
    PictureBox* box = nullptr;
};

// `again`: the same file loaded again while it is shown, as a refresh or a second visit to the Extras
// page does; otherwise from an empty picture control each time.
void loadAndDraw(benchmark::State& state, const std::function<QByteArray()>& make, bool again = false)
{
    Scene scene;
    const QByteArray bytes = make();
    const QString path = QStringLiteral("Data/week10.jpg");
    QFile file(path);
    if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        state.SkipWithError("the picture is not there");
        return;
    }
    file.close();

    double peakMiB = 0;
    double processor = 0;
    bool shown = false;
    if (again) {
        scene.box->showFile(path);
        scene.box->grab();
    }
    for (auto _ : state) {
        if (!again)
            scene.box->clear();
        // Memory freed by earlier rows goes back to the system, so that what this row touches counts.
        malloc_trim(0);
        const long before = statusKiB("VmRSS");
        resetPeakMemory();
        const double processorStart = processorSeconds();
        const auto start = Clock::now();
        scene.box->showFile(path);
        // Drawing decodes the pixels.
        const QPixmap drawn = scene.box->grab();
        const auto end = Clock::now();
        processor += processorSeconds() - processorStart;
        benchmark::DoNotOptimize(drawn);
        peakMiB = std::max(peakMiB, static_cast<double>(statusKiB("VmHWM") - before) / 1024.0);
        shown = scene.box->isDecoded();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["cpu_ms"] = benchmark::Counter(processor * 1000, benchmark::Counter::kAvgIterations);
    state.counters["shown"] = shown ? 1 : 0;
    state.counters["peak_MiB"] = peakMiB;
}

void registerRow(const std::string& name, const std::function<QByteArray()>& make, int iterations,
                 bool again = false)
{
    benchmark::RegisterBenchmark(("BM_Picture/" + name).c_str(),
                                 [make, again](benchmark::State& state) { loadAndDraw(state, make, again); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(iterations);
}

// Registered before main runs the benchmarks.
[[maybe_unused]] const bool kRegistered = [] {
    constexpr int kMany = 50;
    constexpr int kFew = 3;
    registerRow(
        "Week10", [] { return readFile(QStringLiteral(ORVELLA_SOURCE_DIR "/Data/week10.jpg")); }, kMany);
    registerRow(
        "Week10/ShownAgain", [] { return readFile(QStringLiteral(ORVELLA_SOURCE_DIR "/Data/week10.jpg")); },
        kMany, true);
    registerRow(
        "Progressive748x696", [] { return fixtures::makeJpeg(748, 696, fixtures::FixtureKind::Progressive); },
        kMany);
    for (const char* file :
         {"arith-16384x4096", "arithprog100-16384x4096", "walk-2047-al10", "hprog-truncated-2000"}) {
        registerRow(
            std::string("File/") + file,
            [file] {
                return readFile(hostileFolder() + QLatin1Char('/') + QLatin1String(file) +
                                QStringLiteral(".jpg"));
            },
            kFew);
    }
    registerRow(
        "ArithmeticCmyk16384x4096", [] { return fixtures::arithmeticCmyk(16384, 4096); }, kFew);
    registerRow(
        "ProgressiveWith631Scans512x512", [] { return fixtures::progressiveWithManyScans(512, 512); }, kFew);
    // The costliest shapes of 2048 by 2048, once the largest size accepted.
    registerRow(
        "ArithmeticYcckNoise2048x2048",
        [] { return fixtures::noise(2048, 2048, fixtures::Coding::Arithmetic); }, kFew);
    registerRow(
        "ArithmeticCmykFivePasses2048x2048",
        [] { return fixtures::coefficientWalk(2048, 2048, 4, fixtures::Coding::Arithmetic, 4); }, kFew);
    registerRow(
        "ArithmeticUniform2048x2048", [] { return fixtures::arithmeticUniform(2048, 2048); }, kFew);
    registerRow(
        "ArithmeticProgressive100Scans2048x2048",
        [] { return fixtures::uniformProgressive(2048, 2048, 100); }, kFew);
    registerRow(
        "CoefficientWalk2048x2048", [] { return fixtures::coefficientWalk(2048, 2048); }, kFew);
    registerRow(
        "ArithmeticCmyk2048x2048", [] { return fixtures::arithmeticCmyk(2048, 2048); }, kFew);
    registerRow(
        "TruncatedProgressive2048x2048", [] { return fixtures::truncatedProgressive(2048, 2048); }, kFew);
    // The costliest shapes of 1024 by 1024, the largest size accepted: every sample noise, and five passes
    // over every coefficient of four components, both with Huffman codes.
    registerRow(
        "HuffmanCmykNoise1024x1024", [] { return fixtures::noise(1024, 1024, fixtures::Coding::Huffman); },
        kFew);
    registerRow(
        "HuffmanCmykFivePasses1024x1024",
        [] { return fixtures::coefficientWalk(1024, 1024, 4, fixtures::Coding::Huffman, 4); }, kFew);
    registerRow(
        "HuffmanProgressive100Scans1024x1024",
        [] { return fixtures::uniformProgressive(1024, 1024, 100, fixtures::Coding::Huffman); }, kFew);
    registerRow(
        "TruncatedProgressive1024x1024", [] { return fixtures::truncatedProgressive(1024, 1024); }, kFew);
    return true;
}();

} // namespace
} // namespace orvella::bench
