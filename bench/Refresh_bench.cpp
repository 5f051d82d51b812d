// A walk through the weeks with the Next Week command, as she would take it: the real window on the real
// content, on the Extras page so that every week's picture is decoded and drawn, each step timed from the
// command until its frame is drawn. Beside each step, its floor (floor/RefreshFloor.h) for the same week,
// measured right after it under the same load, on a copy of the data file of its own. Over a walk both
// read the file once and write it once, at the first step: the program's start-up read it before the walk,
// and it reads its own write back once.
//
// The growth row walks again with sections that no week reads put in before the week texts, and compares
// how the processor time of a whole walk grows with the file's size.
#include "ContentFolder.h"
#include "Figures.h"
#include "FirstFrameReport.h"
#include "Stopwatch.h"
#include "core/Calendar.h"
#include "core/ShortDate.h"
#include "floor/RefreshFloor.h"
#include "ui/Main.h"
#include "ui/PictureBox.h"
#include "ui/PregnancySummary.h"
#include "ui/TextPane.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFileInfo>
#include <QFontInfo>
#include <QLineEdit>
#include <QLocale>
#include <QStyle>
#include <QTabWidget>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <array>
#include <optional>

namespace orvella::bench {
namespace {

constexpr int kFirstWeek = 1;
constexpr int kLastWeek = 44;
constexpr int kWalks = 7;
constexpr double kMedianRatioTarget = 1.2;
constexpr double kWorstRatioTarget = 1.3;
constexpr double kGrowthRatioTarget = 2.0;
constexpr std::array<int, 4> kGrowthMiB{0, 1, 4, 15};
constexpr int kGrowthWalks = 5;
constexpr qint64 kMiB = qint64{1024} * 1024;

// The panes in the order of the floor's texts.
constexpr std::array<const char*, qtfloor::RefreshFloor::kTexts> kPaneNames{
    "E_MonthData", "E_BabyData", "E_MomData", "E_TipData", "E_BabyDev", "E_MomDev"};
// The two on the Extras page.
constexpr std::array<std::size_t, 2> kShownTexts{4, 5};

struct Walk
{
    Samples programCpuMs;
    Samples programWallMs;
    Samples floorCpuMs;
    Samples floorWallMs;
    double programWorstCpuMs = 0;
    double programWorstWallMs = 0;
    double floorWorstCpuMs = 0;
    double floorWorstWallMs = 0;
    double programTotalCpuMs = 0;
    double floorTotalCpuMs = 0;
    int programWrites = 0;
    int floorWrites = 0;
    int floorReads = 0;
};

QRect placeIn(const QWidget& window, const QWidget& widget)
{
    return {widget.mapTo(&window, QPoint(0, 0)), widget.size()};
}

// The face the font is drawn in, asked for by that name alone.
QFont resolved(const QFont& font)
{
    QFont face(QFontInfo(font).family(), font.pointSize(), font.weight());
    return face;
}

// Loads the faces both sides draw in, so that neither pays for loading what the other loaded first in this
// process: the panes', the summary's and the status line's, each as the program asks for it (its widgets'
// fonts, and the character formats of its formatted texts) and as the floor does, in every style the texts
// use. Lives as long as the walk, so that the faces stay in Qt's font cache.
class LoadedFaces
{
public:
    explicit LoadedFaces(const QList<QFont>& fonts)
    {
        QTextCursor cursor(&m_document);
        for (QFont font : fonts) {
            for (const bool bold : {false, true}) {
                for (const bool italic : {false, true}) {
                    font.setBold(bold);
                    font.setItalic(italic);
                    QTextCharFormat byFont;
                    byFont.setFont(font);
                    QTextCharFormat byFamily;
                    byFamily.setFontFamilies(font.families().isEmpty() ? QStringList{font.family()}
                                                                       : font.families());
                    byFamily.setFontPointSize(font.pointSizeF());
                    byFamily.setFontWeight(font.weight());
                    byFamily.setFontItalic(italic);
                    for (const QTextCharFormat& format : {byFont, byFamily})
                        cursor.insertText(QStringLiteral("Week 1 \u00b7 12 weeks "), format);
                }
            }
        }
        (void)m_document.size();
    }

private:
    QTextDocument m_document;
};

// The data file's identity as the program would see a write: a new file renamed in, or changed times.
QString identityOf(const QString& path)
{
    const QFileInfo info(path);
    return QString::number(info.size()) + info.lastModified().toString(Qt::ISODateWithMs) +
           info.fileTime(QFileDevice::FileMetadataChangeTime).toString(Qt::ISODateWithMs);
}

// One walk over weeks 1 to 44 with `extraBytes` of sections before the week texts; nullopt (with `why`)
// when the walk went wrong.
std::optional<Walk> walkBesideItsFloor(qint64 extraBytes, std::string& why)
{
    const QDate today = QDate::currentDate();
    // Three days into week 1.
    const QDate lastPeriod = today.addDays(-3);
    ContentFolder folder(lastPeriod, extraBytes);
    if (!folder.hasRealContent()) {
        why = "the source tree's Data/ has no Data.prd";
        return std::nullopt;
    }
    const QString savedText = formatShortDate(toDateValue(lastPeriod), QLocale::system());

    TF_Main window(today);
    showUntilPainted(window);
    window.findChild<QTabWidget*>(QStringLiteral("PC_Main"))->setCurrentIndex(1);
    QCoreApplication::processEvents();
    auto* refresh = window.findChild<QToolButton*>(QStringLiteral("B_Refresh"));
    // The menu command: past week 40 the Next Week button is disabled, the command is not.
    auto* nextWeek = window.findChild<QAction*>(QStringLiteral("NextWeek1"));
    const auto* picture = window.findChild<PictureBox*>(QStringLiteral("I_Image"));
    const auto* status = window.findChild<QLineEdit*>(QStringLiteral("E_Status"));
    const auto* summary = window.findChild<PregnancySummary*>(QStringLiteral("PregnancySummary"));
    std::array<const TextPane*, qtfloor::RefreshFloor::kTexts> panes{};
    for (std::size_t i = 0; i < panes.size(); ++i)
        panes[i] = window.findChild<TextPane*>(QLatin1String(kPaneNames[i]));

    qtfloor::RefreshFloor::Frame frame;
    frame.size = window.size();
    frame.status = placeIn(window, *status);
    const auto* todayField = window.findChild<QDateEdit*>(QStringLiteral("D_Today"));
    frame.today = placeIn(window, *todayField);
    frame.summary = placeIn(window, *summary);
    frame.shownTexts = kShownTexts;
    for (std::size_t i = 0; i < kShownTexts.size(); ++i) {
        const TextPane& pane = *panes[kShownTexts[i]];
        frame.shownPanes[i] = pane.contentsRect().translated(pane.mapTo(&window, QPoint(0, 0)));
    }
    frame.picture = placeIn(window, *picture);
    for (std::size_t i = 0; i < panes.size(); ++i)
        frame.textAreas[i] = panes[i]->contentsRect().size();
    frame.scrollBarExtent = panes[0]->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, panes[0]);
    frame.windowFont = resolved(summary->font());
    frame.headingFont = resolved(status->font());
    frame.paneFont = resolved(panes[0]->font());
    const LoadedFaces faces({frame.paneFont, frame.windowFont, frame.headingFont, panes[0]->font(),
                             summary->font(), status->font()});
    qtfloor::RefreshFloor floor(folder.floorDataFilePath(), folder.pictureFolder(), frame);
    showUntilPainted(floor);
    // What the program saves at the first refresh of a first run: the date, its copies and a calendar id.
    const QList<qtfloor::FloorDataFile::Entry> saved{
        {"Value", savedText.toUtf8()},
        {"ValueAsWritten", savedText.toUtf8()},
        {"ValueIsoDate", lastPeriod.toString(Qt::ISODate).toUtf8()},
        {"CalendarId", "0b7e5d1c-2f4a-4c55-9a43-5f1d8e2b6c70"}};

    Walk walk;
    for (int week = kFirstWeek; week <= kLastWeek; ++week) {
        const QString before = identityOf(QStringLiteral("Data/Data.prd"));
        const Stopwatch step;
        if (week == kFirstWeek)
            refresh->click();
        else
            nextWeek->trigger();
        // The frame the event loop draws once the handler returns.
        QCoreApplication::processEvents();
        const double stepWallMs = step.wallMs();
        const double stepCpuMs = step.cpuMs();
        if (identityOf(QStringLiteral("Data/Data.prd")) != before)
            ++walk.programWrites;

        if (status->text() !=
            QStringLiteral(" You are now in week %1 - Month %2").arg(week).arg(monthNumber(week))) {
            why = "the walk did not reach the week it should have";
            return std::nullopt;
        }
        if (week >= 2 && week <= 40 && !picture->isDecoded()) {
            why = "the week picture was not drawn";
            return std::nullopt;
        }

        const Stopwatch floorStep;
        const bool shown = floor.show(week, saved, status->text(), todayField->text(), summary->plainText());
        QCoreApplication::processEvents();
        const double floorWallMs = floorStep.wallMs();
        const double floorCpuMs = floorStep.cpuMs();
        if (!shown) {
            why = "the floor could not show the week";
            return std::nullopt;
        }
        walk.floorWrites += floor.wrote() ? 1 : 0;
        walk.floorReads += floor.read() ? 1 : 0;
        for (std::size_t i = 0; i < panes.size(); ++i) {
            if (floor.text(i) != panes[i]->sourceText()) {
                why = format("the floor found another text than the program for %s of week %d", kPaneNames[i],
                             week);
                return std::nullopt;
            }
            if (floor.textWidth(i) != panes[i]->document()->textWidth()) {
                why = format("the floor laid %s of week %d out %g wide, the program %g", kPaneNames[i], week,
                             floor.textWidth(i), panes[i]->document()->textWidth());
                return std::nullopt;
            }
        }

        walk.programCpuMs.add(stepCpuMs);
        walk.programWallMs.add(stepWallMs);
        walk.floorCpuMs.add(floorCpuMs);
        walk.floorWallMs.add(floorWallMs);
        walk.programWorstCpuMs = std::max(walk.programWorstCpuMs, stepCpuMs);
        walk.programWorstWallMs = std::max(walk.programWorstWallMs, stepWallMs);
        walk.floorWorstCpuMs = std::max(walk.floorWorstCpuMs, floorCpuMs);
        walk.floorWorstWallMs = std::max(walk.floorWorstWallMs, floorWallMs);
        walk.programTotalCpuMs += stepCpuMs;
        walk.floorTotalCpuMs += floorCpuMs;
    }
    return walk;
}

void BM_WeekWalkBesideItsFloor(benchmark::State& state)
{
    Samples programCpu;
    Samples programWall;
    Samples floorCpu;
    Samples floorWall;
    Samples programWorstCpu;
    Samples programWorstWall;
    Samples floorWorstCpu;
    Samples floorWorstWall;
    int programWrites = 0;
    int floorWrites = 0;
    int floorReads = 0;
    for (auto _ : state) {
        std::string why;
        const std::optional<Walk> walk = walkBesideItsFloor(0, why);
        if (!walk) {
            state.SkipWithError(why.c_str());
            return;
        }
        for (const auto& [all, one] :
             {std::pair{&programCpu, &walk->programCpuMs}, std::pair{&programWall, &walk->programWallMs},
              std::pair{&floorCpu, &walk->floorCpuMs}, std::pair{&floorWall, &walk->floorWallMs}})
            all->add(*one);
        programWorstCpu.add(walk->programWorstCpuMs);
        programWorstWall.add(walk->programWorstWallMs);
        floorWorstCpu.add(walk->floorWorstCpuMs);
        floorWorstWall.add(walk->floorWorstWallMs);
        programWrites = walk->programWrites;
        floorWrites = walk->floorWrites;
        floorReads = walk->floorReads;
        state.SetIterationTime(walk->programWallMs.sum() / 1000.0);
    }

    state.counters["cpu_median_ms"] = programCpu.median();
    state.counters["cpu_floor_ms"] = floorCpu.median();
    state.counters["median_ms"] = programWall.median();
    state.counters["floor_ms"] = floorWall.median();
    const std::string steps =
        format("weeks %d to %d, %zu walks; writes in a walk: program %d, floor %d; "
               "reads: floor %d",
               kFirstWeek, kLastWeek, programWorstCpu.size(), programWrites, floorWrites, floorReads);
    addFigure({"refresh_median_cpu",
               format("processor time, %.2f ms a step, floor %.2f ms (median of every step of %s)",
                      programCpu.median(), floorCpu.median(), steps.c_str()),
               programCpu.median() / floorCpu.median(), kMedianRatioTarget});
    addFigure({"refresh_worst_cpu",
               format("processor time of the slowest step of a walk, %s ms, floor %s ms (median of %zu "
                      "walks, smallest to largest in brackets)",
                      programWorstCpu.describe(2).c_str(), floorWorstCpu.describe(2).c_str(),
                      programWorstCpu.size()),
               programWorstCpu.median() / floorWorstCpu.median(), kWorstRatioTarget});
    addFigure({"refresh_median",
               format("wall clock, %.2f ms a step, floor %.2f ms (median of every step of %s)",
                      programWall.median(), floorWall.median(), steps.c_str()),
               programWall.median() / floorWall.median(), kMedianRatioTarget});
    addFigure({"refresh_worst",
               format("wall clock of the slowest step of a walk, %s ms, floor %s ms (median of %zu walks, "
                      "smallest to largest in brackets)",
                      programWorstWall.describe(2).c_str(), floorWorstWall.describe(2).c_str(),
                      programWorstWall.size()),
               programWorstWall.median() / floorWorstWall.median(), kWorstRatioTarget});
}

// The least-squares slope of y over x.
double slope(const std::vector<double>& x, const std::vector<double>& y)
{
    const auto n = static_cast<double>(x.size());
    double sx = 0;
    double sy = 0;
    double sxx = 0;
    double sxy = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sx += x[i];
        sy += y[i];
        sxx += x[i] * x[i];
        sxy += x[i] * y[i];
    }
    return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

void BM_WalkGrowthBesideItsFloor(benchmark::State& state)
{
    std::vector<double> sizes;
    std::vector<double> programMs;
    std::vector<double> floorMs;
    std::string points;
    for (auto _ : state) {
        for (const int mib : kGrowthMiB) {
            Samples program;
            Samples floor;
            for (int i = 0; i < kGrowthWalks; ++i) {
                std::string why;
                const std::optional<Walk> walk = walkBesideItsFloor(mib * kMiB, why);
                if (!walk) {
                    state.SkipWithError(why.c_str());
                    return;
                }
                program.add(walk->programTotalCpuMs);
                floor.add(walk->floorTotalCpuMs);
            }
            sizes.push_back(mib);
            programMs.push_back(program.median());
            floorMs.push_back(floor.median());
            points += format("%s%d MiB: %.0f ms, floor %.0f ms", points.empty() ? "" : "; ", mib,
                             program.median(), floor.median());
            state.counters[format("cpu_walk_%dMiB_ms", mib)] = program.median();
            state.counters[format("floor_cpu_walk_%dMiB_ms", mib)] = floor.median();
        }
    }
    const double programSlope = slope(sizes, programMs);
    const double floorSlope = slope(sizes, floorMs);
    addFigure({"refresh_growth_cpu",
               format("processor time of a walk of weeks %d to %d grows by %.2f ms per MiB of the data file, "
                      "floor %.2f ms per MiB (least squares over the median of %d walks at each size: %s)",
                      kFirstWeek, kLastWeek, programSlope, floorSlope, kGrowthWalks, points.c_str()),
               programSlope / floorSlope, kGrowthRatioTarget});
}

// ORVELLA_BENCH_WALKS sets another number of walks, one for a run under a profiler.
const bool kWalkRegistered = [] {
    const int walks = qEnvironmentVariableIntValue("ORVELLA_BENCH_WALKS");
    benchmark::RegisterBenchmark("BM_WeekWalkBesideItsFloor", BM_WeekWalkBesideItsFloor)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(walks > 0 ? walks : kWalks);
    benchmark::RegisterBenchmark("BM_WalkGrowthBesideItsFloor", BM_WalkGrowthBesideItsFloor)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    return true;
}();

} // namespace
} // namespace orvella::bench
