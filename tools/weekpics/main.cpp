// orvella_weekpics: draws Data/week2.jpg ... Data/week40.jpg from the growth table.
//   orvella_weekpics <growth.csv> <output folder>

#include "tools/common/JpegWriter.h"
#include "tools/weekpics/GrowthTable.h"
#include "tools/weekpics/WeekPicture.h"

#include <QDir>
#include <QGuiApplication>
#include <QStringList>

#include <cstdio>

namespace {

int fail(const QString& message)
{
    std::fprintf(stderr, "orvella_weekpics: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    // Fonts need a QGuiApplication; the offscreen platform lets the generator run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 3)
        return fail(QStringLiteral("usage: orvella_weekpics <growth.csv> <output folder>"));

    QString problem;
    if (!orvella::weekpics::dejaVuAvailable(problem))
        return fail(problem);

    const QList<orvella::weekpics::WeekGrowth> table = orvella::weekpics::readGrowthTable(args[1], problem);
    if (table.isEmpty())
        return fail(problem);

    const QDir out(args[2]);
    if (!out.exists() && !QDir().mkpath(out.path()))
        return fail(QStringLiteral("cannot create %1").arg(out.path()));

    for (const orvella::weekpics::WeekGrowth& growth : table) {
        const QImage picture = orvella::weekpics::paintWeekPicture(growth);
        // The program reads both JPEG kinds, so the set carries both: odd weeks progressive.
        const auto mode =
            growth.week % 2 == 1 ? orvella::tools::JpegMode::Progressive : orvella::tools::JpegMode::Baseline;
        const QString path = out.filePath(QStringLiteral("week%1.jpg").arg(growth.week));
        if (!orvella::tools::writeJpeg(picture, path, mode, 88))
            return fail(QStringLiteral("cannot write %1").arg(path));
    }
    std::printf("orvella_weekpics: wrote %lld pictures to %s\n", static_cast<long long>(table.size()),
                qPrintable(QDir::toNativeSeparators(out.path())));
    return 0;
}
