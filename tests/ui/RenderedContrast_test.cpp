// Every text the windows draw, measured from the rendered pixels under a light, a dark and a black
// high-contrast desktop palette: each must stand out from what it is drawn on by WCAG 2's 4.5:1 (3:1
// for large text), and the focus marks by 3:1. The colours are read off the picture, not the settings,
// so a style, a transparent background or a palette the window did not expect counts as it looks.

#include "WindowTestSupport.h"
#include "WorkDir.h"
#include "core/DateValue.h"
#include "core/ShortDate.h"
#include "ui/About.h"
#include "ui/DueDateDialog.h"
#include "ui/KeepsDialog.h"
#include "ui/KeyDatesDialog.h"
#include "ui/Main.h"
#include "ui/PictureBox.h"
#include "ui/PregnancyEndedDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QToolTip>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace orvella::testing {
namespace {

// ---- Contrast, by WCAG 2, computed here from first principles ----

double luminance(QRgb colour)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) +
           0.0722 * channel(qBlue(colour));
}

double ratio(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QString hex(QRgb colour)
{
    return QColor(colour).name();
}

// ---- Desktop palettes ----

// The colours in QPalette::ColorRole order, WindowText to PlaceholderText, as qt6ct's colour scheme
// files list them.
QPalette paletteOf(const std::vector<const char*>& colours)
{
    QPalette palette;
    for (std::size_t role = 0; role < colours.size(); ++role) {
        if (role == QPalette::NoRole)
            continue;
        palette.setColor(static_cast<QPalette::ColorRole>(role), QColor(QLatin1String(colours[role])));
    }
    return palette;
}

struct PaletteCase
{
    const char* name;
    std::function<QPalette()> palette;
};

const QPalette& startingPalette()
{
    static const QPalette palette = QApplication::palette();
    return palette;
}

const std::vector<PaletteCase>& palettes()
{
    static const std::vector<PaletteCase> all{
        // What the tests run under: Qt's own light colours.
        {"Light", [] { return startingPalette(); }},
        // qt6ct's "darker" scheme.
        {"Dark",
         [] {
             return paletteOf({"#ffffff", "#424245", "#979797",  "#5e5c5b", "#302f2e", "#4a4947",
                               "#ffffff", "#ffffff", "#ffffff",  "#3d3d3d", "#222020", "#e7e4e0",
                               "#12608a", "#f9f9f9", "#0986d3",  "#a70b06", "#5c5b5a", "#ffffff",
                               "#3f3f36", "#ffffff", "#80ffffff"});
         }},
        // Black high contrast, after the colours of Windows' "High Contrast Black".
        {"HighContrastBlack",
         [] {
             return paletteOf({"#ffffff", "#000000", "#ffffff", "#c0c0c0", "#808080", "#808080", "#ffffff",
                               "#ffffff", "#ffffff", "#000000", "#000000", "#ffffff", "#1aebff", "#000000",
                               "#ffff00", "#c0c0ff", "#101010", "#ffffff", "#000000", "#ffffff", "#3ff23f"});
         }},
    };
    return all;
}

// ---- Measuring the texts of a rendered window ----

struct Measured
{
    QString where; // control and line
    QRgb ink = 0;
    QRgb ground = 0;
    double contrast = 0.0;
    double needed = 0.0;
};

std::ostream& operator<<(std::ostream& os, const Measured& m)
{
    return os << m.where.toStdString() << ": " << hex(m.ink).toStdString() << " on "
              << hex(m.ground).toStdString() << " " << m.contrast << ":1 (needs " << m.needed << ")";
}

// The rectangles of a control where it draws text, in its own coordinates; none for a control that
// shows no text.
std::vector<std::pair<QString, QRect>> textAreas(QWidget* control)
{
    std::vector<std::pair<QString, QRect>> areas;
    if (auto* label = qobject_cast<QLabel*>(control)) {
        if (!label->text().isEmpty())
            areas.emplace_back(QString(), label->contentsRect());
    } else if (auto* line = qobject_cast<QLineEdit*>(control)) {
        if (!line->text().isEmpty() || !line->placeholderText().isEmpty()) {
            const int inset =
                line->hasFrame() ? line->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 1 : 1;
            areas.emplace_back(QString(), line->rect().adjusted(inset, inset, -inset, -inset));
        }
    } else if (auto* pane = qobject_cast<QTextEdit*>(control)) {
        if (!pane->toPlainText().isEmpty())
            areas.emplace_back(QString(), pane->viewport()->geometry());
    } else if (auto* bar = qobject_cast<QTabBar*>(control)) {
        for (int i = 0; i < bar->count(); ++i)
            areas.emplace_back(QStringLiteral(" tab ") + bar->tabText(i),
                               bar->tabRect(i).adjusted(4, 4, -4, -3));
    } else if (auto* menus = qobject_cast<QMenuBar*>(control)) {
        for (QAction* action : menus->actions())
            areas.emplace_back(QStringLiteral(" menu ") + action->text(),
                               menus->actionGeometry(action).adjusted(2, 2, -2, -2));
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        if (!button->text().isEmpty() && !qobject_cast<QToolButton*>(button))
            areas.emplace_back(QString(), button->rect().adjusted(4, 4, -4, -4));
    } else if (auto* picture = qobject_cast<PictureBox*>(control)) {
        if (!picture->hasPicture() && !picture->emptyText().isEmpty())
            areas.emplace_back(QStringLiteral(" (no picture)"), picture->rect().adjusted(8, 8, -8, -8));
    }
    return areas;
}

bool largeText(const QFont& font)
{
    const double points = font.pointSizeF();
    return points >= 18.0 || (font.bold() && points >= 14.0);
}

QRgb commonest(const std::map<QRgb, int>& counts)
{
    QRgb colour = 0;
    int most = -1;
    for (const auto& [candidate, count] : counts) {
        if (count > most) {
            most = count;
            colour = candidate;
        }
    }
    return colour;
}

// The text lines in `area` of the shot. Each row's background is its commonest colour (a button's face
// may be a gradient); a line is a run of rows with pixels clearly unlike their row's background; its ink
// is the colour of those pixels (three or more of them) that stands out most from the line's background.
// Antialiased edges are mixtures, always nearer the background than the ink itself.
std::vector<Measured> measureLines(const QImage& shot, const QRect& area, const QString& where, double needed)
{
    const auto pixel = [&shot](int x, int y) { return shot.pixel(x, y) | 0xff000000; };
    const auto unlike = [](QRgb colour, QRgb ground) {
        return std::max({std::abs(qRed(colour) - qRed(ground)), std::abs(qGreen(colour) - qGreen(ground)),
                         std::abs(qBlue(colour) - qBlue(ground))}) > 24;
    };
    std::vector<QRgb> rowGround;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        std::map<QRgb, int> counts;
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[pixel(x, y)];
        rowGround.push_back(commonest(counts));
    }
    const auto inkRow = [&](int y) {
        for (int x = area.left(); x <= area.right(); ++x)
            if (unlike(pixel(x, y), rowGround[static_cast<std::size_t>(y - area.top())]))
                return true;
        return false;
    };

    std::vector<Measured> lines;
    int line = 0;
    for (int y = area.top(); y <= area.bottom();) {
        if (!inkRow(y)) {
            ++y;
            continue;
        }
        const int top = y;
        while (y <= area.bottom() && inkRow(y))
            ++y;
        std::map<QRgb, int> grounds;
        std::map<QRgb, int> inks;
        for (int row = top; row < y; ++row) {
            const QRgb ground = rowGround[static_cast<std::size_t>(row - area.top())];
            ++grounds[ground];
            for (int x = area.left(); x <= area.right(); ++x)
                if (const QRgb colour = pixel(x, row); unlike(colour, ground))
                    ++inks[colour];
        }
        const QRgb ground = commonest(grounds);
        std::optional<QRgb> ink;
        for (const auto& [colour, count] : inks) {
            if (count >= 3 && (!ink || ratio(colour, ground) > ratio(*ink, ground)))
                ink = colour;
        }
        if (ink)
            lines.push_back(
                {where + QStringLiteral(" line %1").arg(++line), *ink, ground, ratio(*ink, ground), needed});
    }
    return lines;
}

// Every text of `window` and of each control in it that is shown and in use (a disabled control's text
// need not stand out), with a line of ratio 1 for a control whose text did not show at all.
std::vector<Measured> measureTexts(QWidget* window)
{
    QApplication::processEvents();
    const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal scale = shot.devicePixelRatio();
    std::vector<Measured> all;
    QList<QWidget*> controls = window->findChildren<QWidget*>();
    controls.prepend(window);
    for (QWidget* control : controls) {
        if (!control->isVisibleTo(window) || !control->isEnabled() || control->window() != window)
            continue;
        // Qt's own parts (the line of a date field) are named after the control they belong to.
        QString name = control->objectName().isEmpty() ? QLatin1String(control->metaObject()->className())
                                                       : control->objectName();
        if (name.startsWith(QLatin1String("qt_")) && control->parentWidget())
            name = control->parentWidget()->objectName() + u'/' + name;
        const double needed = largeText(control->font()) ? 3.0 : 4.5;
        for (const auto& [part, rect] : textAreas(control)) {
            const QRect inWindow(control->mapTo(window, rect.topLeft()), rect.size());
            const QRect inShot =
                QRect(QPoint(qRound(inWindow.left() * scale), qRound(inWindow.top() * scale)),
                      QPoint(qRound(inWindow.right() * scale), qRound(inWindow.bottom() * scale))) &
                shot.rect();
            if (inShot.isEmpty())
                continue;
            std::vector<Measured> lines = measureLines(shot, inShot, name + part, needed);
            if (lines.empty())
                lines.push_back({name + part + QStringLiteral(": no text showed"), 0, 0, 1.0, needed});
            all.insert(all.end(), lines.begin(), lines.end());
        }
    }
    return all;
}

// ---- The windows ----

const QDate kToday(2026, 3, 10);

void writeContent(int daysBefore)
{
    QString ini =
        QStringLiteral("[LastPeriodDate]\r\nValue=%1\r\n")
            .arg(daysBefore > 0 ? formatShortDate(toDateValue(kToday.addDays(-daysBefore)), QLocale::system())
                                : QString());
    for (int week : {10, 43}) {
        ini += QStringLiteral(
                   "[WebMDWeek%1]\r\nMonthData=In month three the embryo becomes a fetus. Call "
                   "your midwife or doctor the same day for any bleeding.\r\nBabyData=Your baby is "
                   "about 4 cm from crown to rump.\r\nMomData=The worst of the nausea starts to "
                   "lift.\r\nWeekTipData=Screening is your choice.\r\n[KidsHealthWeek%1]\r\n"
                   "BabyData=Centers of bone formation appear.\r\nMomData=The placenta takes over.\r\n")
                   .arg(week);
    }
    WorkDir::writeBytes(QStringLiteral("Data/Data.prd"), ini.toUtf8());
    WorkDir::writeBytes(QStringLiteral("Data/week10.jpg"), jpegBytes({120, 90}, QColor(200, 220, 240)));
}

std::unique_ptr<QWidget> mainWindow(int daysBefore, int page)
{
    writeContent(daysBefore);
    auto window = std::make_unique<TF_Main>(kToday);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    if (daysBefore > 0)
        QTest::mouseClick(child<QToolButton>(*window, "B_Refresh"), Qt::LeftButton);
    child<QTabWidget>(*window, "PC_Main")->setCurrentIndex(page);
    return window;
}

template <typename Dialog> std::unique_ptr<QWidget> shown(std::unique_ptr<Dialog> dialog)
{
    dialog->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    return dialog;
}

struct WindowCase
{
    const char* name;
    std::function<std::unique_ptr<QWidget>()> open;
};

// One line for each window or dialog to measure.
const std::vector<WindowCase>& windows()
{
    static const std::vector<WindowCase> all{
        {"MainWindowFirstRun", [] { return mainWindow(0, 0); }},
        {"MainWindowDetails", [] { return mainWindow(66, 0); }},
        {"MainWindowExtras", [] { return mainWindow(66, 1); }},
        {"MainWindowPastTerm", [] { return mainWindow(300, 1); }},
        {"About", [] { return shown(std::make_unique<TF_About>()); }},
        {"WhatOrvellaKeeps",
         [] {
             return shown(std::make_unique<KeepsDialog>(
                 [] {
                     KeptAboutHer kept;
                     kept.dataFilePath = QStringLiteral("/home/her/.local/share/orvella/Data/Data.prd");
                     kept.savedText = QStringLiteral("1/3/2026");
                     kept.keptIsoDate = QStringLiteral("2026-03-01");
                     kept.datingBasis = QStringLiteral("dated by scan");
                     return kept;
                 },
                 [] {}));
         }},
        {"DueDate",
         [] {
             return shown(std::make_unique<DueDateDialog>(Dating::consistentWith(kToday.addDays(-66), kToday),
                                                          kToday, kToday, QLocale::system()));
         }},
        {"KeyDates",
         [] {
             KeyDatesContext context;
             context.lastPeriod = kToday.addDays(-66);
             context.locale = QLocale::system();
             context.today = kToday;
             return shown(std::make_unique<KeyDatesDialog>(context));
         }},
        {"PregnancyEnded",
         [] {
             return shown(std::make_unique<PregnancyEndedDialog>(PregnancyEnd{}, kToday.addDays(-280), kToday,
                                                                 QLocale::system()));
         }},
    };
    return all;
}

// ---- The tests ----

class UnderPalette : public ::testing::Test
{
protected:
    void use(const QPalette& palette)
    {
        QApplication::setPalette(palette);
        QToolTip::setPalette(palette);
    }
    void TearDown() override { use(startingPalette()); }

    WorkDir work;
    MessageBoxRecorder boxes;
};

class RenderedContrastTest : public UnderPalette,
                             public ::testing::WithParamInterface<std::tuple<std::size_t, std::size_t>>
{};

TEST_P(RenderedContrastTest, EveryTextStandsOutFromWhatItIsDrawnOn)
{
    const auto [paletteIndex, windowIndex] = GetParam();
    use(palettes()[paletteIndex].palette());
    const std::unique_ptr<QWidget> window = windows()[windowIndex].open();

    const std::vector<Measured> texts = measureTexts(window.get());
    EXPECT_GE(texts.size(), 3u) << "too few texts found to measure";
    for (const Measured& text : texts) {
        EXPECT_GE(text.contrast, text.needed) << text;
        RecordProperty(text.where.toStdString(), QString::number(text.contrast, 'f', 2).toStdString());
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWindowUnderEveryPalette, RenderedContrastTest,
                         ::testing::Combine(::testing::Range<std::size_t>(0, palettes().size()),
                                            ::testing::Range<std::size_t>(0, windows().size())),
                         [](const auto& p) {
                             return std::string(palettes()[std::get<0>(p.param)].name) + "_" +
                                    windows()[std::get<1>(p.param)].name;
                         });

// ---- Focus marks ----

struct RingCase
{
    const char* name;
    std::function<std::unique_ptr<QWidget>()> open;
    // Moves the focus as the keyboard does; returns the control that has it.
    std::function<QWidget*(QWidget& window)> focus;
};

const std::vector<RingCase>& rings()
{
    static const std::vector<RingCase> all{
        {"DetailsPane", [] { return mainWindow(66, 0); },
         [](QWidget& window) {
             QTest::keyClick(&window, Qt::Key_F6);
             return QApplication::focusWidget();
         }},
        {"ExtrasPane", [] { return mainWindow(66, 1); },
         [](QWidget& window) {
             QTest::keyClick(&window, Qt::Key_F6);
             return QApplication::focusWidget();
         }},
        {"PageTab", [] { return mainWindow(66, 0); },
         [](QWidget& window) {
             QWidget* bar = child<QTabWidget>(window, "PC_Main")->tabBar();
             bar->setFocus(Qt::TabFocusReason);
             return bar;
         }},
        {"AboutLink", [] { return shown(std::make_unique<TF_About>()); },
         [](QWidget& window) {
             auto* link = child<QWidget>(window, "L_MyWebPage");
             link->setFocus(Qt::TabFocusReason);
             return link;
         }},
    };
    return all;
}

class FocusMarkTest : public UnderPalette,
                      public ::testing::WithParamInterface<std::tuple<std::size_t, std::size_t>>
{};

// The mark is what the focus changes on the screen: its colour against what was there before and
// against the control it marks.
TEST_P(FocusMarkTest, TheFocusMarkStandsOutFromWhatIsAroundIt)
{
    const auto [paletteIndex, ringIndex] = GetParam();
    use(palettes()[paletteIndex].palette());
    const std::unique_ptr<QWidget> window = rings()[ringIndex].open();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QApplication::processEvents();
    const QImage before = window->grab().toImage().convertToFormat(QImage::Format_RGB32);

    QWidget* focused = rings()[ringIndex].focus(*window);
    ASSERT_NE(focused, nullptr);
    QApplication::processEvents();
    const QImage after = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(before.size(), after.size());

    std::map<QRgb, int> mark;
    std::map<QRgb, int> under;
    int changed = 0;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            const QRgb was = before.pixel(x, y) | 0xff000000;
            const QRgb is = after.pixel(x, y) | 0xff000000;
            if (was == is)
                continue;
            ++changed;
            ++mark[is];
            ++under[was];
        }
    }
    // A ring two pixels wide round even the smallest control changes a hundred pixels and more.
    ASSERT_GE(changed, 100) << "no focus mark showed";
    const QRgb around = commonest(under);
    const qreal scale = after.devicePixelRatio();
    const QRect face(focused->mapTo(window.get(), QPoint(0, 0)) * scale, focused->size() * scale);
    std::map<QRgb, int> inside;
    for (int y = face.top() + 3; y < face.bottom() - 3; ++y)
        for (int x = face.left() + 3; x < face.right() - 3; ++x)
            ++inside[after.pixel(x, y) | 0xff000000];
    const QRgb marked = commonest(inside);

    // The mark's colours: those of a good share of what changed (a ring may have a second, inner band).
    // One must stand out from what lies around, and one from the control marked.
    double bestAround = 0.0;
    double bestMarked = 0.0;
    for (const auto& [colour, count] : mark) {
        if (count * 100 < changed * 15)
            continue;
        bestAround = std::max(bestAround, ratio(colour, around));
        bestMarked = std::max(bestMarked, ratio(colour, marked));
    }
    EXPECT_GE(bestAround, 3.0) << "over " << hex(around).toStdString();
    EXPECT_GE(bestMarked, 3.0) << "around " << hex(marked).toStdString();
    RecordProperty("against what it covers", QString::number(bestAround, 'f', 2).toStdString());
    RecordProperty("against the control", QString::number(bestMarked, 'f', 2).toStdString());
}

INSTANTIATE_TEST_SUITE_P(EveryMarkUnderEveryPalette, FocusMarkTest,
                         ::testing::Combine(::testing::Range<std::size_t>(0, palettes().size()),
                                            ::testing::Range<std::size_t>(0, rings().size())),
                         [](const auto& p) {
                             return std::string(palettes()[std::get<0>(p.param)].name) + "_" +
                                    rings()[std::get<1>(p.param)].name;
                         });

} // namespace
} // namespace orvella::testing
