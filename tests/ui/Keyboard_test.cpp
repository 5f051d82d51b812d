// The main window from the keyboard alone: F6 through the panes, Ctrl+Tab through the pages, the panes
// scrolled by keys, and the window's scroll area following the focus on a small screen.

#include "GlanceWindowFixture.h"
#include "RowName.h"
#include "ui/Announcer.h"
#include "ui/FocusRing.h"
#include "ui/MainGeometry.h"
#include "ui/TextPane.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace orvella::testing {
namespace {

using orvella::testing::PrintTo;
using orvella::testing::RowName;

// 1366 x 768 at 150 % leaves 910 x 512 logical pixels; a panel along the bottom takes some more.
const QRect kLaptopAt150Percent(40, 30, 910, 480);

// A text of `lines` numbered lines, far longer than its pane where `lines` is large.
QString longText(const char* what, int week, int lines)
{
    QStringList text;
    for (int line = 1; line <= lines; ++line)
        text
            << QStringLiteral("%1 %2, line %3 of %4").arg(QLatin1String(what)).arg(week).arg(line).arg(lines);
    return text.join(u'\n');
}

class KeyboardTest : public GlanceWindowTest
{
protected:
    // Weeks 9 to 12, each pane's text long enough to scroll; the saved date `daysBefore` days back.
    void openWithLongTexts(int daysBefore, bool refresh = true)
    {
        QString ini =
            QStringLiteral("[LastPeriodDate]\r\nValue=%1\r\n").arg(savedText(kToday.addDays(-daysBefore)));
        for (int week = 9; week <= 12; ++week) {
            ini += QStringLiteral(
                       "[WebMDWeek%1]\r\nMonthData=%2\r\nBabyData=%3\r\nMomData=%4\r\nWeekTipData=%5\r\n"
                       "[KidsHealthWeek%1]\r\nBabyData=%6\r\nMomData=%7\r\n")
                       .arg(week)
                       .arg(longText("month", week, 60).replace(u'\n', u' '),
                            longText("baby", week, 60).replace(u'\n', u' '),
                            longText("mom", week, 60).replace(u'\n', u' '),
                            longText("tip", week, 60).replace(u'\n', u' '),
                            longText("development", week, 60).replace(u'\n', u' '),
                            longText("body", week, 60).replace(u'\n', u' '));
        }
        WorkDir::writeBytes(QStringLiteral("Data/Data.prd"), ini.toUtf8());
        open();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        if (refresh)
            click("B_Refresh");
        ASSERT_TRUE(boxes.shown().isEmpty());
    }

    QWidget* focused() { return QApplication::focusWidget(); }
    QString focusedName() { return focused() ? focused()->objectName() : QStringLiteral("(nothing)"); }
    void press(QKeyCombination key) { QTest::keyClick(focused(), key.key(), key.keyboardModifiers()); }
    QTabWidget* pages() { return widget<QTabWidget>("PC_Main"); }
    QScrollArea* windowArea() { return qobject_cast<QScrollArea*>(window->centralWidget()); }
};

// ---- F6 and Shift+F6 ----

struct CycleCase
{
    const char* name;
    int page;
    bool forward;
    std::vector<const char*> stops; // where each press lands, from the last-period field
};

class PaneCycleTest : public KeyboardTest, public ::testing::WithParamInterface<CycleCase>
{};

TEST_P(PaneCycleTest, MovesThroughThePanesInReadingOrderAndBackToTheLastPeriod)
{
    const CycleCase& row = GetParam();
    openWithLongTexts(66);
    pages()->setCurrentIndex(row.page);
    widget<QWidget>("D_LPDate")->setFocus(Qt::TabFocusReason);

    for (const char* stop : row.stops) {
        press(row.forward ? QKeyCombination(Qt::Key_F6) : QKeyCombination(Qt::SHIFT, Qt::Key_F6));
        EXPECT_EQ(focusedName(), QLatin1String(stop));
        if (auto* pane = qobject_cast<TextPane*>(focused())) {
            ASSERT_NE(pane->focusRing(), nullptr);
            EXPECT_TRUE(pane->focusRing()->isVisible()) << stop;
            // Just outside the pane, so that it covers none of the text.
            EXPECT_EQ(pane->focusRing()->geometry(),
                      pane->geometry().adjusted(-FocusRing::kWidth, -FocusRing::kWidth, FocusRing::kWidth,
                                                FocusRing::kWidth))
                << stop;
        }
    }
    // The page stays, and nothing was refreshed or refused on the way.
    EXPECT_EQ(pages()->currentIndex(), row.page);
    EXPECT_TRUE(boxes.shown().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    BothPagesBothWays, PaneCycleTest,
    ::testing::Values(
        CycleCase{"DetailsForward",
                  0,
                  true,
                  {"E_MonthData", "E_BabyData", "E_MomData", "E_TipData", "D_LPDate", "E_MonthData"}},
        CycleCase{"DetailsBackward",
                  0,
                  false,
                  {"E_TipData", "E_MomData", "E_BabyData", "E_MonthData", "D_LPDate", "E_TipData"}},
        CycleCase{"ExtrasForward", 1, true, {"E_BabyDev", "E_MomDev", "D_LPDate", "E_BabyDev"}},
        CycleCase{"ExtrasBackward", 1, false, {"E_MomDev", "E_BabyDev", "D_LPDate", "E_MomDev"}}),
    RowName());

TEST_F(KeyboardTest, FromAnywhereElseF6GoesToTheFirstPaneAndTabStillSkipsThePanes)
{
    openWithLongTexts(66);
    for (const char* start : {"E_Status", "D_Today"}) {
        widget<QWidget>(start)->setFocus(Qt::TabFocusReason);
        press(QKeyCombination(Qt::Key_F6));
        EXPECT_EQ(focusedName(), QStringLiteral("E_MonthData")) << start;
    }

    // Tab from a pane leaves the panes; the fixed order of the top panel is untouched.
    widget<QWidget>("E_Status")->setFocus(Qt::TabFocusReason);
    QStringList visited;
    for (int i = 0; i < 12; ++i) {
        press(QKeyCombination(Qt::Key_Tab));
        visited << focusedName();
    }
    EXPECT_TRUE(visited.contains(QStringLiteral("D_LPDate")) && visited.contains(QStringLiteral("D_Today")))
        << visited.join(u' ').toStdString();
    for (const QString& name : visited)
        EXPECT_FALSE(qobject_cast<TextPane*>(window->findChild<QWidget*>(name))) << name.toStdString();
}

// ---- A pane scrolled by keys ----

TEST_F(KeyboardTest, APaneWithTheFocusScrollsWithArrowsPagesHomeAndEnd)
{
    openWithLongTexts(66);
    press(QKeyCombination(Qt::Key_F6));
    auto* pane = widget<TextPane>("E_MonthData");
    ASSERT_EQ(focused(), pane);
    QScrollBar* bar = pane->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the fixture's text must be longer than the pane";
    EXPECT_EQ(bar->value(), 0);

    press(QKeyCombination(Qt::Key_PageDown));
    const int afterPage = bar->value();
    EXPECT_GT(afterPage, 0);
    press(QKeyCombination(Qt::Key_End));
    EXPECT_EQ(bar->value(), bar->maximum());
    press(QKeyCombination(Qt::Key_PageUp));
    EXPECT_LT(bar->value(), bar->maximum());
    press(QKeyCombination(Qt::Key_Home));
    EXPECT_EQ(bar->value(), 0);
    for (int i = 0; i < 20; ++i)
        press(QKeyCombination(Qt::Key_Down));
    EXPECT_GT(bar->value(), 0) << "the arrows move through the text and the view follows";

    // The text stays as it was, and the pane's name stays its heading.
    EXPECT_TRUE(pane->isReadOnly());
    EXPECT_TRUE(pane->toPlainText().startsWith(QStringLiteral("month 10, line 1 of 60")));
    EXPECT_EQ(pane->accessibleName(), widget<QLabel>("Label3")->text());
}

// ---- Ctrl+Tab and friends ----

struct PageKeyCase
{
    const char* name;
    QKeyCombination key;
    int from;
    int to;
};

class PageKeyTest : public KeyboardTest, public ::testing::WithParamInterface<PageKeyCase>
{};

// Wherever the focus is, the key changes the page, and the change refreshes as a click on the tab does:
// the saved date is written again over a stale one, and the new week is announced once.
TEST_P(PageKeyTest, ChangesThePageFromAnywhereAsAClickDoes)
{
    const PageKeyCase& row = GetParam();
    openWithLongTexts(66);
    pages()->setCurrentIndex(row.from);
    const QByteArray refreshed = dataFile();
    const QByteArray stale = QByteArray(refreshed).replace(savedText(kToday.addDays(-66)).toUtf8(), "stale");
    ASSERT_NE(stale, refreshed);

    for (const char* start : {"D_LPDate", "E_Status", "D_Today"}) {
        SCOPED_TRACE(start);
        pages()->setCurrentIndex(row.from);
        // Setting the page from here refreshes too; its announcement is let go first.
        QTest::qWait(3 * TF_Main::kAnnouncementDelayMs);
        WorkDir::writeBytes(QStringLiteral("Data/Data.prd"), stale);
        widget<QWidget>(start)->setFocus(Qt::TabFocusReason);
        auto* announcer = widget<Announcer>("Announcer");
        ASSERT_NE(announcer, nullptr);
        QSignalSpy announced(announcer, &Announcer::announced);

        press(row.key);

        EXPECT_EQ(pages()->currentIndex(), row.to);
        EXPECT_EQ(dataFile(), refreshed);
        EXPECT_EQ(focusedName(), QLatin1String(start)) << "the focus stays where it was";
        ASSERT_TRUE(announced.wait(2000));
        QApplication::processEvents();
        EXPECT_EQ(announced.count(), 1);
        EXPECT_TRUE(announced.front().front().toString().startsWith(QStringLiteral("Week 10, month 3")));
    }
    EXPECT_TRUE(boxes.shown().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    FourKeys, PageKeyTest,
    ::testing::Values(
        PageKeyCase{"CtrlTab", QKeyCombination(Qt::CTRL, Qt::Key_Tab), 0, 1},
        PageKeyCase{"CtrlTabWraps", QKeyCombination(Qt::CTRL, Qt::Key_Tab), 1, 0},
        PageKeyCase{"CtrlShiftTab", QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Backtab), 1, 0},
        PageKeyCase{"CtrlShiftTabAsTab", QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Tab), 0, 1},
        PageKeyCase{"CtrlPageDown", QKeyCombination(Qt::CTRL, Qt::Key_PageDown), 0, 1},
        PageKeyCase{"CtrlPageUp", QKeyCombination(Qt::CTRL, Qt::Key_PageUp), 1, 0}),
    RowName());

TEST_F(KeyboardTest, FromAPaneThePageKeysGoOnInTheNewPagesFirstPane)
{
    openWithLongTexts(66);
    press(QKeyCombination(Qt::Key_F6));
    press(QKeyCombination(Qt::Key_F6));
    ASSERT_EQ(focusedName(), QStringLiteral("E_BabyData"));

    press(QKeyCombination(Qt::CTRL, Qt::Key_Tab));
    EXPECT_EQ(pages()->currentIndex(), 1);
    EXPECT_EQ(focusedName(), QStringLiteral("E_BabyDev"));
    press(QKeyCombination(Qt::CTRL, Qt::Key_PageUp));
    EXPECT_EQ(pages()->currentIndex(), 0);
    EXPECT_EQ(focusedName(), QStringLiteral("E_MonthData"));
}

TEST_F(KeyboardTest, BeforeAnyRefreshThePageKeysOnlyChangeThePage)
{
    openWithLongTexts(66, false);
    const QByteArray before = dataFile();
    press(QKeyCombination(Qt::CTRL, Qt::Key_Tab));
    EXPECT_EQ(pages()->currentIndex(), 1);
    EXPECT_EQ(dataFile(), before);
    EXPECT_TRUE(widget<QTextEdit>("E_BabyDev")->toPlainText().isEmpty());
}

TEST_F(KeyboardTest, ThePageTabWithTheFocusHasARing)
{
    openWithLongTexts(66);
    QTabBar* bar = pages()->tabBar();
    bar->setFocus(Qt::TabFocusReason);
    const auto ring = [bar] { return bar->findChild<FocusRing*>(); };
    ASSERT_NE(ring(), nullptr);
    EXPECT_TRUE(ring()->isVisible());
    EXPECT_TRUE(bar->tabRect(0).contains(ring()->geometry()));

    press(QKeyCombination(Qt::Key_Right));
    EXPECT_EQ(pages()->currentIndex(), 1);
    EXPECT_TRUE(bar->tabRect(1).contains(ring()->geometry())) << "the ring follows the current tab";

    widget<QWidget>("D_LPDate")->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(ring()->isVisible());
}

// ---- A small screen: one scroll area, following the focus ----

TEST_F(KeyboardTest, OnASmallScreenEveryPaneShowsItsWholeTextAndOnlyTheWindowScrolls)
{
    openWithLongTexts(66);
    window->fitToScreen(kLaptopAt150Percent);
    QApplication::processEvents();
    QScrollArea* area = windowArea();
    ASSERT_TRUE(area->verticalScrollBar()->isVisible());
    auto* client = widget<QWidget>("P_Main");

    for (const int page : {0, 1}) {
        pages()->setCurrentIndex(page);
        QApplication::processEvents();
        for (TextPane* pane : window->findChildren<TextPane*>()) {
            if (!pane->isVisible())
                continue; // on the other page
            SCOPED_TRACE(pane->objectName().toStdString());
            EXPECT_EQ(pane->verticalScrollBar()->maximum(), 0) << "the pane scrolls inside the window";
            EXPECT_FALSE(pane->verticalScrollBar()->isVisible());
            EXPECT_GE(pane->height(), mainPlacement(pane->objectName()).height());
            // Whole, inside the client area, and clear of every other control on its page.
            const QRect inClient(pane->mapTo(client, QPoint(0, 0)), pane->size());
            EXPECT_TRUE(client->rect().contains(inClient));
            for (QWidget* other : pane->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (other != pane && other->isVisible() && !qobject_cast<FocusRing*>(other)) {
                    EXPECT_FALSE(other->geometry().intersects(pane->geometry()))
                        << other->objectName().toStdString();
                }
            }
        }
    }

    // Back on a screen with room, the window is as designed again.
    window->fitToScreen(QRect(0, 0, 1920, 1080));
    QApplication::processEvents();
    EXPECT_EQ(client->size(), kMainClientSize);
    for (TextPane* pane : window->findChildren<TextPane*>())
        EXPECT_EQ(pane->geometry(), mainPlacement(pane->objectName())) << pane->objectName().toStdString();
}

TEST_F(KeyboardTest, OnASmallScreenTheWindowScrollsToWhatHasTheFocus)
{
    openWithLongTexts(66);
    window->fitToScreen(kLaptopAt150Percent);
    QApplication::processEvents();
    QScrollArea* area = windowArea();
    QScrollBar* bar = area->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    const auto shownPart = [area](QWidget* control) {
        return QRect(control->mapTo(area->viewport(), QPoint(0, 0)), control->size()) &
               area->viewport()->rect();
    };

    // Shift+F6 goes to the last pane, far below.
    press(QKeyCombination(Qt::SHIFT, Qt::Key_F6));
    auto* tip = widget<TextPane>("E_TipData");
    ASSERT_EQ(focused(), tip);
    EXPECT_GT(bar->value(), 0);
    if (tip->height() + 2 * FocusRing::kWidth <= area->viewport()->height()) {
        EXPECT_EQ(shownPart(tip).size(), tip->size()) << "the whole pane, not only its caret";
    } else {
        EXPECT_EQ(shownPart(tip).top(), tip->mapTo(area->viewport(), QPoint(0, 0)).y()) << "its top first";
    }

    // Its caret moving to the end of its text brings that end into view.
    press(QKeyCombination(Qt::Key_End));
    const QRect caret = tip->cursorRect();
    const QPoint caretInView = tip->viewport()->mapTo(area->viewport(), caret.center());
    EXPECT_TRUE(area->viewport()->rect().contains(caretInView));

    // F6 goes back to the last-period field at the top.
    press(QKeyCombination(Qt::Key_F6));
    auto* lastPeriod = widget<QWidget>("D_LPDate");
    ASSERT_EQ(focused(), lastPeriod);
    EXPECT_EQ(shownPart(lastPeriod).size(), lastPeriod->size());
}

} // namespace
} // namespace orvella::testing
