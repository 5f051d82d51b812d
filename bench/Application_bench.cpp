// The benchmark program's entry: the windows need a QApplication, which Google Benchmark's own main
// does not make. Prints the ratios against their targets after the table.
#include "BenchSupport.h"
#include "core/DateValue.h"
#include "core/IniFile.h"
#include "core/Paths.h"
#include "core/ShortDate.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace orvella::bench {

namespace {

const QString kSourceData = QStringLiteral(ORVELLA_SOURCE_DIR "/Data");

} // namespace

ContentFolder::ContentFolder(QDate lastPeriod) : m_previous(QDir::currentPath())
{
    QDir(m_dir.path()).mkdir(QStringLiteral("Data"));
    QDir::setCurrent(m_dir.path());
    const QDir source(kSourceData);
    for (const QString& name :
         source.entryList({QStringLiteral("*.prd"), QStringLiteral("*.jpg")}, QDir::Files))
        QFile::copy(source.filePath(name), QStringLiteral("Data/") + name);
    m_realContent = QFile::exists(dataFilePath());
    IniFile(dataFilePath())
        .writeString(QStringLiteral("LastPeriodDate"), QStringLiteral("Value"),
                     formatShortDate(toDateValue(lastPeriod), QLocale::system()));
}

ContentFolder::~ContentFolder()
{
    QDir::setCurrent(m_previous);
}

bool ContentFolder::hasRealPicture(int week) const
{
    return QFile::exists(QDir(kSourceData).filePath(QStringLiteral("week%1.jpg").arg(week)));
}

Ratios& ratios()
{
    static Ratios instance;
    return instance;
}

} // namespace orvella::bench

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], orvella::bench::kFirstFrameOption) == 0)
        return orvella::bench::firstFrameChild(QApplication::arguments().mid(2));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const orvella::bench::Ratios& r = orvella::bench::ratios();
    if (r.refreshFloorMs > 0)
        std::printf("refresh: %.3f ms, floor (6 reads + 1 atomic write): %.3f ms, ratio %.2f "
                    "(targets: ratio <= 1.5, under 16 ms)\n",
                    r.refreshMs, r.refreshFloorMs, r.refreshMs / r.refreshFloorMs);
    if (r.bareStartupMs > 0)
        std::printf(
            "start-up of a fresh process to its first frame: %.3f ms, bare QMainWindow: %.3f ms, ratio %.2f "
            "(target: ratio <= 1.5)\n",
            r.startupMs, r.bareStartupMs, r.startupMs / r.bareStartupMs);
    if (r.bareWindowMs > 0)
        std::printf(
            "window alone, in a running application: %.3f ms, bare QMainWindow: %.3f ms, ratio %.2f\n",
            r.windowMs, r.bareWindowMs, r.windowMs / r.bareWindowMs);
    return 0;
}
