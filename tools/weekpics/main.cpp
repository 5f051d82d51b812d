// orvella_weekpics: draws Data/weekN.jpg and Data/weekN@2x.jpg for weeks 2 to 40 from the growth table,
// and describes them in Data/pictures.ini.
//   orvella_weekpics <growth.csv> <output folder>

#include "core/Paths.h"
#include "tools/common/Contrast.h"
#include "tools/common/JpegWriter.h"
#include "tools/weekpics/DrawingScale.h"
#include "tools/weekpics/GrowthTable.h"
#include "tools/weekpics/Palette.h"
#include "tools/weekpics/PictureChecks.h"
#include "tools/weekpics/PictureNotes.h"
#include "tools/weekpics/WeekPicture.h"

#include <QDir>
#include <QGuiApplication>
#include <QSaveFile>
#include <QStringList>

#include <algorithm>
#include <cstdio>

namespace {

using namespace orvella::weekpics;

int fail(const QString& message)
{
    std::fprintf(stderr, "orvella_weekpics: %s\n", qPrintable(message));
    return 1;
}

struct Drawn
{
    int week;
    int scale;
    QImage image;
};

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
    if (!dejaVuAvailable(problem))
        return fail(problem);

    const QList<WeekGrowth> table = readGrowthTable(args[1], problem);
    if (table.isEmpty())
        return fail(problem);
    const QList<double> factors = drawingScales(table);

    // Everything is drawn and checked before a file is written, so that a failed check leaves the old
    // pictures in place.
    QStringList problems;
    QList<Drawn> drawn;
    QList<double> heights;
    for (qsizetype i = 0; i < table.size(); ++i) {
        const WeekGrowth& growth = table[i];
        const WeekPicture week(growth, factors[i]);
        double leastContrast = 21.0;
        for (const int scale : {1, 2}) {
            PaintedPicture picture = week.paint(scale);
            problems << contrastProblems(growth.week, scale, picture.texts);
            for (const DrawnText& text : picture.texts)
                leastContrast = std::min(leastContrast, text.contrast);
            drawn.append({growth.week, scale, std::move(picture.image)});
        }
        // Before week 5 the drawings are of different things (egg, cells, sac in the lining).
        const double height =
            growth.week >= 5 ? drawnHeight(week.paintFigureAlone(1), palette::kPanel, 1) : -1.0;
        heights << height;
        std::printf("week %2d: %-28s drawn %5.1f px high, least text contrast %.2f:1\n", growth.week,
                    qPrintable(scaleText(factors[i])), height, leastContrast);
    }
    problems << shrinkProblems(table, heights);
    if (!problems.isEmpty())
        return fail(problems.join(QStringLiteral("\n")));

    const QDir out(args[2]);
    if (!out.exists() && !QDir().mkpath(out.path()))
        return fail(QStringLiteral("cannot create %1").arg(out.path()));
    for (const Drawn& picture : drawn) {
        // The program reads both JPEG kinds, so the set carries both: odd weeks progressive.
        const auto mode = picture.week % 2 == 1 ? orvella::tools::JpegMode::Progressive
                                                : orvella::tools::JpegMode::Baseline;
        const QString name = orvella::weekPictureFileName(picture.week, picture.scale);
        const QString path = out.filePath(name);
        if (!orvella::tools::writeJpeg(picture.image, path, mode, 88))
            return fail(QStringLiteral("cannot write %1").arg(path));
    }
    // The descriptions go last, in one atomic write, so that they describe the pictures just written.
    QSaveFile notes(out.filePath(QStringLiteral("pictures.ini")));
    const QByteArray notesBytes = pictureNotes(table);
    if (!notes.open(QIODevice::WriteOnly) || notes.write(notesBytes) != notesBytes.size() || !notes.commit())
        return fail(QStringLiteral("cannot write %1").arg(notes.fileName()));
    std::printf("orvella_weekpics: wrote %lld pictures and their descriptions to %s\n",
                static_cast<long long>(drawn.size()), qPrintable(QDir::toNativeSeparators(out.path())));
    return 0;
}
