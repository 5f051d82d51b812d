#include "ui/Main.h"

#include "RowName.h"
#include "WindowTestSupport.h"
#include "WorkDir.h"
#include "core/DateValue.h"
#include "core/IniFile.h"
#include "core/ShortDate.h"
#include "ui/About.h"
#include "ui/KeepsDialog.h"
#include "ui/Legibility.h"
#include "ui/MainGeometry.h"
#include "ui/PictureBox.h"
#include "ui/PregnancySummary.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QDir>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string_view>
#include <vector>

namespace orvella::testing {
namespace {

using orvella::testing::PrintTo;
using orvella::testing::RowName;

// The system date every window in these tests starts with.
const QDate kToday(2026, 3, 10);

const QString kRefusal = QStringLiteral("Last period date must be before today!");
// The error display's caption: this test program's file name by the application-title rule.
const QString kApplicationTitle = QStringLiteral("orvella_ui_tests");

constexpr QSize kWeek10PictureSize(64, 48);

enum class Page
{
    Details,
    Extras
};

QString savedText(QDate lastPeriod)
{
    return formatShortDate(toDateValue(lastPeriod), QLocale::system());
}

// Every pane's fixture text names its key and its week, so a text in the wrong pane or of the wrong
// week shows.
QString weekSections(int week)
{
    return QStringLiteral("[WebMDWeek%1]\r\nMonthData=month %1\r\nBabyData=baby %1\r\nMomData=mom %1\r\n"
                          "WeekTipData=tip %1\r\n[KidsHealthWeek%1]\r\nBabyData=development %1\r\n"
                          "MomData=body %1\r\n")
        .arg(week);
}

struct PaneExpectation
{
    const char* pane;
    const char* prefix;
};

constexpr std::array<PaneExpectation, 6> kPanes{{
    {"E_MonthData", "month"},
    {"E_BabyData", "baby"},
    {"E_MomData", "mom"},
    {"E_TipData", "tip"},
    {"E_BabyDev", "development"},
    {"E_MomDev", "body"},
}};

class MainWindowTest : public ::testing::Test
{
protected:
    // Content for weeks 2, 10 and 40 (none for 41 and above), a week-10 picture, and the saved date.
    void writeContent(const QString& savedValue)
    {
        QString ini = QStringLiteral("[LastPeriodDate]\r\nValue=%1\r\n").arg(savedValue);
        for (const int week : {2, 10, 40})
            ini += weekSections(week);
        WorkDir::writeBytes(QStringLiteral("Data/Data.prd"), ini.toUtf8());
        WorkDir::writeBytes(QStringLiteral("Data/week10.jpg"), jpegBytes(kWeek10PictureSize, Qt::red));
        WorkDir::writeBytes(QStringLiteral("Data/week40.jpg"), jpegBytes({32, 32}, Qt::blue));
    }

    void open()
    {
        window = std::make_unique<TF_Main>(kToday);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // Starts with a saved last period `daysBefore` days before today and refreshes once.
    void openAt(int daysBefore)
    {
        writeContent(savedText(kToday.addDays(-daysBefore)));
        open();
        click("B_Refresh");
        ASSERT_TRUE(boxes.shown().isEmpty());
    }

    template <typename Widget> Widget* widget(const char* name) { return child<Widget>(*window, name); }

    void click(const char* buttonName) { QTest::mouseClick(widget<QToolButton>(buttonName), Qt::LeftButton); }
    void trigger(const char* actionName) { widget<QAction>(actionName)->trigger(); }
    void clickTab(int index)
    {
        QTabBar* bar = widget<QTabWidget>("PC_Main")->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }
    void showPage(Page page) { clickTab(page == Page::Details ? 0 : 1); }

    QString paneText(const char* name) { return widget<QTextEdit>(name)->toPlainText(); }
    QString status() { return widget<QLineEdit>("E_Status")->text(); }
    // The week the status line names; 0 when it names none.
    int weekShown()
    {
        static const QRegularExpression week(QStringLiteral("^ You are now in week (\\d+) - "));
        return week.match(status()).captured(1).toInt();
    }
    QDate date(const char* name) { return widget<QDateEdit>(name)->date(); }
    bool enabled(const char* buttonName) { return widget<QToolButton>(buttonName)->isEnabled(); }
    static QByteArray dataFile() { return WorkDir::readBytes(QStringLiteral("Data/Data.prd")); }

    void expectWeekShown(int week, int month, bool hasTexts)
    {
        EXPECT_EQ(status(), QStringLiteral(" You are now in week %1 - Month %2").arg(week).arg(month));
        for (const PaneExpectation& pane : kPanes) {
            const QString expected = hasTexts
                                         ? QStringLiteral("%1 %2").arg(QLatin1String(pane.prefix)).arg(week)
                                         : QStringLiteral("N/A");
            EXPECT_EQ(paneText(pane.pane), expected) << pane.pane;
        }
    }

    void expectPanesEmpty()
    {
        EXPECT_TRUE(status().isEmpty());
        for (const PaneExpectation& pane : kPanes)
            EXPECT_TRUE(paneText(pane.pane).isEmpty()) << pane.pane;
    }

    void expectButtons(bool prevM, bool nextM, bool prevW, bool nextW)
    {
        EXPECT_EQ(enabled("B_PrevM"), prevM);
        EXPECT_EQ(enabled("B_NextM"), nextM);
        EXPECT_EQ(enabled("B_PrevW"), prevW);
        EXPECT_EQ(enabled("B_NextW"), nextW);
    }

    WorkDir work;
    MessageBoxRecorder boxes;
    std::unique_ptr<TF_Main> window;
};

// ---- Start-up ----

TEST_F(MainWindowTest, StartUpWithoutSavedDateShowsTodayTwiceAndRefusesTheFirstRefresh)
{
    writeContent(QString());
    open();

    EXPECT_EQ(date("D_LPDate"), kToday);
    EXPECT_EQ(date("D_Today"), kToday);
    expectPanesEmpty();
    expectButtons(true, true, true, true);
    EXPECT_TRUE(boxes.shown().isEmpty());

    click("B_Refresh");
    expectOneErrorBox(boxes, QStringLiteral("Error"), kRefusal);
    expectPanesEmpty();
}

TEST_F(MainWindowTest, StartUpRestoresTheSavedDateAndLeavesThePanesEmpty)
{
    const QDate lastPeriod = kToday.addDays(-66);
    writeContent(savedText(lastPeriod));
    open();

    EXPECT_EQ(date("D_LPDate"), lastPeriod);
    EXPECT_EQ(date("D_Today"), kToday);
    EXPECT_EQ(widget<QTabWidget>("PC_Main")->currentWidget(), widget<QWidget>("TS_1"));
    expectPanesEmpty();
    EXPECT_FALSE(widget<PictureBox>("I_Image")->hasPicture());
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(MainWindowTest, StartUpWithUnreadableSavedDateReportsItAndStillOpens)
{
    writeContent(QStringLiteral("<b>not a date</b>"));
    window = std::make_unique<TF_Main>(kToday);
    // Told over the window once it is up, not while it is still being built.
    QApplication::processEvents();
    EXPECT_TRUE(boxes.shown().isEmpty());
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !boxes.shown().isEmpty(); }));
    EXPECT_EQ(boxes.shown().front().parent, window.get());

    expectOneErrorBox(boxes, kApplicationTitle,
                      QStringLiteral("'<b>not a date</b>' is not a valid date and time."));
    EXPECT_EQ(boxes.shown().front().textFormat, Qt::PlainText);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(date("D_Today"), kToday);
    EXPECT_EQ(date("D_LPDate"), QDate(1899, 12, 30));
    EXPECT_EQ(widget<QTabWidget>("PC_Main")->currentWidget(), widget<QWidget>("TS_1"));
}

// ---- Refresh ----

class RefreshCommandTest : public MainWindowTest, public ::testing::WithParamInterface<bool>
{};

TEST_P(RefreshCommandTest, TypicalEventShowsWeekTenEverywhere)
{
    const bool fromMenu = GetParam();
    const QDate lastPeriod = kToday.addDays(-66);
    writeContent(savedText(QDate(1990, 1, 1)));
    open();
    widget<QDateEdit>("D_LPDate")->setDate(lastPeriod);

    if (fromMenu)
        trigger("RefreshData1");
    else
        click("B_Refresh");

    EXPECT_TRUE(boxes.shown().isEmpty());
    expectWeekShown(10, 3, true);
    EXPECT_EQ(widget<PregnancySummary>("PregnancySummary")->plainText().section(u' ', 0, 3),
              QStringLiteral("9 weeks 3 days")); // day 67
    expectButtons(true, true, true, true);

    auto* picture = widget<PictureBox>("I_Image");
    EXPECT_TRUE(picture->hasPicture());
    EXPECT_EQ(picture->pictureSize(), kWeek10PictureSize);

    EXPECT_TRUE(dataFile().contains(
        QStringLiteral("[LastPeriodDate]\r\nValue=%1\r\n").arg(savedText(lastPeriod)).toUtf8()));

    // The tooltip adds what the status line leaves out.
    const QString tooltip = widget<QLineEdit>("E_Status")->toolTip();
    EXPECT_TRUE(tooltip.contains(QStringLiteral("9 weeks 3 days"))) << tooltip.toStdString();
    EXPECT_TRUE(tooltip.contains(QStringLiteral("1st trimester"))) << tooltip.toStdString();
    EXPECT_TRUE(tooltip.contains(QLocale::system().toString(lastPeriod.addDays(280), QLocale::LongFormat)));
}

INSTANTIATE_TEST_SUITE_P(FromButtonAndMenu, RefreshCommandTest, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "RefreshData1" : "B_Refresh"; });

TEST_F(MainWindowTest, PanesShowPlainTextAsWrittenAndRtfFormatted)
{
    QString ini =
        QStringLiteral(
            "[LastPeriodDate]\r\nValue=%1\r\n[WebMDWeek10]\r\nMomData=<b>not bold</b> <img src=\"x.png\">\r\n"
            "[KidsHealthWeek10]\r\nMomData={\\rtf1\\ansi {\\b strong} body\\par}\r\n")
            .arg(savedText(kToday.addDays(-66)));
    WorkDir::writeBytes(QStringLiteral("Data/Data.prd"), ini.toUtf8());
    open();
    click("B_Refresh");

    EXPECT_EQ(paneText("E_MomData"), QStringLiteral("<b>not bold</b> <img src=\"x.png\">"));
    auto* formatted = widget<QTextEdit>("E_MomDev");
    EXPECT_EQ(formatted->toPlainText().trimmed(), QStringLiteral("strong body"));
    QTextCursor cursor(formatted->document());
    cursor.setPosition(1);
    EXPECT_TRUE(cursor.charFormat().font().bold());
    EXPECT_EQ(paneText("E_MonthData"), QStringLiteral("N/A"));
}

// ---- The order a refresh fills the view in ----

// Every change the refresh makes to the week view, in the order the widgets report it: a navigation
// button enabled or disabled, the picture, the status line, a pane's text, and a message box.
class ViewChangeLog : public QObject
{
public:
    explicit ViewChangeLog(QWidget& window)
    {
        for (const char* name : {"B_PrevM", "B_NextM", "B_PrevW", "B_NextW"})
            child<QToolButton>(window, name)->installEventFilter(this);
        connect(child<PictureBox>(window, "I_Image"), &PictureBox::pictureChanged, this,
                [this] { note(QStringLiteral("I_Image")); });
        connect(child<QLineEdit>(window, "E_Status"), &QLineEdit::textChanged, this,
                [this] { note(QStringLiteral("E_Status")); });
        for (const PaneExpectation& pane : kPanes) {
            const QString name = QLatin1String(pane.pane);
            connect(child<QTextEdit>(window, pane.pane), &QTextEdit::textChanged, this,
                    [this, name] { note(name); });
        }
        ErrorDialogs::setInterceptor([this](QMessageBox& box) { note(QStringLiteral("box ") + box.text()); });
    }
    ~ViewChangeLog() override { ErrorDialogs::setInterceptor({}); }
    ViewChangeLog(const ViewChangeLog&) = delete;
    ViewChangeLog& operator=(const ViewChangeLog&) = delete;

    QStringList entries;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::EnabledChange) {
            const auto* widget = static_cast<QWidget*>(watched);
            note(widget->objectName() +
                 (widget->isEnabled() ? QStringLiteral(" on") : QStringLiteral(" off")));
        }
        return false;
    }

private:
    // A pane may report one new text in several steps; it is one change.
    void note(const QString& entry)
    {
        if (entries.isEmpty() || entries.back() != entry)
            entries << entry;
    }
};

const QStringList kPanesInOrder{"E_MonthData", "E_BabyData", "E_MomData",
                                "E_TipData",   "E_BabyDev",  "E_MomDev"};

TEST_F(MainWindowTest, RefreshFillsTheViewInItsOrder)
{
    openAt(286); // week 41: the forward buttons are off
    ViewChangeLog log(*window);

    widget<QDateEdit>("D_LPDate")->setDate(kToday.addDays(-66));
    click("B_Refresh");

    EXPECT_EQ(log.entries, QStringList({"B_NextM on", "B_NextW on", "I_Image", "E_Status"}) + kPanesInOrder);
}

TEST_F(MainWindowTest, RefreshPastWeekFortyClearsThePictureBeforeTurningTheButtonsOff)
{
    openAt(273); // week 40
    ViewChangeLog log(*window);

    click("B_NextW");

    EXPECT_EQ(log.entries,
              QStringList({"I_Image", "B_NextM off", "B_NextW off", "E_Status"}) + kPanesInOrder);
}

TEST_F(MainWindowTest, RefusedOrUnsavedRefreshEnablesTheButtonsAndChangesNothingElse)
{
    openAt(286);
    {
        ViewChangeLog log(*window);
        widget<QDateEdit>("D_LPDate")->setDate(kToday);
        click("B_Refresh");
        EXPECT_EQ(log.entries, QStringList({"B_NextM on", "B_NextW on", "box " + kRefusal}));
    }

    widget<QDateEdit>("D_LPDate")->setDate(kToday.addDays(-286));
    click("B_NextW"); // week 42, the buttons off
    ASSERT_FALSE(enabled("B_NextW"));
    ASSERT_TRUE(QDir().rename(QStringLiteral("Data"), QStringLiteral("Gone")));
    ViewChangeLog log(*window);
    widget<QDateEdit>("D_LPDate")->setDate(kToday.addDays(-66));
    click("B_Refresh");
    EXPECT_EQ(log.entries,
              QStringList({"B_NextM on", "B_NextW on", "box Unable to write to Data/Data.prd."}));
}

// ---- Navigation ----

struct NavigationCase
{
    const char* control;
    bool isMenuItem;
    int stepDays;
    int week;
};

void PrintTo(const NavigationCase& row, std::ostream* os)
{
    *os << row.control;
}

class NavigationTest : public MainWindowTest, public ::testing::WithParamInterface<NavigationCase>
{};

TEST_P(NavigationTest, MovesTodayByTheTagsStepAndRefreshes)
{
    const NavigationCase& row = GetParam();
    openAt(66); // week 10

    if (row.isMenuItem)
        trigger(row.control);
    else
        click(row.control);

    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(date("D_Today"), kToday.addDays(row.stepDays));
    EXPECT_EQ(date("D_LPDate"), kToday.addDays(-66));
    EXPECT_EQ(weekShown(), row.week);
    EXPECT_TRUE(status().startsWith(QStringLiteral(" You are now in week %1 - ").arg(row.week)));
}

INSTANTIATE_TEST_SUITE_P(
    EveryControl, NavigationTest,
    ::testing::Values(NavigationCase{"B_PrevM", false, -30, 6}, NavigationCase{"B_NextM", false, 30, 14},
                      NavigationCase{"B_PrevW", false, -7, 9}, NavigationCase{"B_NextW", false, 7, 11},
                      NavigationCase{"PreviousMonth1", true, -30, 6},
                      NavigationCase{"NextMonth1", true, 30, 14},
                      NavigationCase{"PreviousWeek1", true, -7, 9}, NavigationCase{"NextWeek1", true, 7, 11}),
    [](const auto& p) { return std::string(p.param.control); });

TEST_F(MainWindowTest, PastWeekFortyTheForwardButtonsAreDisabledButTheMenuStillMovesOn)
{
    openAt(273); // day 274: week 40
    expectWeekShown(40, 9, true);
    EXPECT_TRUE(widget<PictureBox>("I_Image")->hasPicture());

    click("B_NextW");
    EXPECT_EQ(weekShown(), 41);
    expectWeekShown(41, 9, false);
    expectButtons(true, false, true, false);
    EXPECT_FALSE(widget<PictureBox>("I_Image")->hasPicture());
    EXPECT_TRUE(widget<QAction>("NextWeek1")->isEnabled());
    EXPECT_TRUE(widget<QAction>("NextMonth1")->isEnabled());

    trigger("NextWeek1");
    EXPECT_EQ(weekShown(), 42);
    EXPECT_EQ(status(), QStringLiteral(" You are now in week 42 - Month 9"));
    expectButtons(true, false, true, false);

    // A refused refresh enables all four again ...
    widget<QDateEdit>("D_LPDate")->setDate(date("D_Today"));
    click("B_Refresh");
    expectOneErrorBox(boxes, QStringLiteral("Error"), kRefusal);
    expectButtons(true, true, true, true);

    // ... and so does a successful one back in weeks 1 to 40.
    boxes.clear();
    widget<QDateEdit>("D_LPDate")->setDate(kToday.addDays(-273));
    trigger("PreviousMonth1");
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(weekShown(), 37);
    expectButtons(true, true, true, true);
}

TEST_F(MainWindowTest, PreviousMonthFromWeekTwoRefusesAndKeepsWhatWasShown)
{
    openAt(7); // day 8: week 2
    expectWeekShown(2, 1, true);
    const QByteArray savedBefore = dataFile();

    click("B_PrevM");

    expectOneErrorBox(boxes, QStringLiteral("Error"), kRefusal);
    EXPECT_EQ(date("D_Today"), kToday.addDays(-30));
    expectWeekShown(2, 1, true);
    expectButtons(true, true, true, true);
    EXPECT_EQ(dataFile(), savedBefore);
}

// ---- Page change ----

TEST_F(MainWindowTest, ChangingThePageBeforeAnyRefreshDoesNothing)
{
    writeContent(savedText(kToday.addDays(-66)));
    open();
    const QByteArray before = dataFile();

    clickTab(1);

    EXPECT_EQ(widget<QTabWidget>("PC_Main")->currentIndex(), 1);
    EXPECT_EQ(dataFile(), before);
    expectPanesEmpty();
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(MainWindowTest, ChangingThePageAfterARefreshRefreshes)
{
    openAt(66);
    const QByteArray refreshed = dataFile();
    const QByteArray stale = QByteArray(refreshed).replace(savedText(kToday.addDays(-66)).toUtf8(), "stale");
    ASSERT_NE(stale, refreshed);

    for (const int tab : {1, 0}) {
        WorkDir::writeBytes(QStringLiteral("Data/Data.prd"), stale);
        clickTab(tab);
        EXPECT_EQ(widget<QTabWidget>("PC_Main")->currentIndex(), tab);
        EXPECT_EQ(dataFile(), refreshed) << "tab " << tab;
    }
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// ---- Font size ----

enum class Command
{
    Increase,
    Decrease
};

struct FontCase
{
    const char* name;
    Page page;
    Command command;
    int times;
    int details;
    int extras;
};

class FontSizeTest : public MainWindowTest, public ::testing::WithParamInterface<FontCase>
{};

TEST_P(FontSizeTest, ActsOnTheActivePagesPanesTogether)
{
    const FontCase& row = GetParam();
    openAt(66);
    showPage(row.page);
    auto* action =
        widget<QAction>(row.command == Command::Increase ? "IncreaseFontSize1" : "DecreaseFontSize1");

    std::map<QString, QFont> before;
    std::map<QString, QPalette> palettesBefore;
    for (const PaneExpectation& pane : kPanes) {
        before[QLatin1String(pane.pane)] = widget<QTextEdit>(pane.pane)->font();
        palettesBefore[QLatin1String(pane.pane)] = widget<QTextEdit>(pane.pane)->palette();
    }
    for (int i = 0; i < row.times; ++i)
        action->trigger();

    for (const PaneExpectation& pane : kPanes) {
        const QTextEdit* edit = widget<QTextEdit>(pane.pane);
        const bool onDetails =
            std::string_view(pane.pane) != "E_BabyDev" && std::string_view(pane.pane) != "E_MomDev";
        EXPECT_EQ(edit->font().pointSize(), onDetails ? row.details : row.extras) << pane.pane;
        QFont expected = before[QLatin1String(pane.pane)];
        expected.setPointSize(edit->font().pointSize());
        EXPECT_EQ(edit->font(), expected) << pane.pane << ": only the size may change";
        EXPECT_EQ(edit->palette().color(QPalette::Text),
                  palettesBefore[QLatin1String(pane.pane)].color(QPalette::Text));
    }
    EXPECT_EQ(window->FontSize(), row.page == Page::Details ? row.details : row.extras);
    EXPECT_EQ(widget<QLabel>("Label3")->font().pointSize(), 8);
    EXPECT_EQ(widget<QLineEdit>("E_Status")->font().pointSize(), 8);
    EXPECT_EQ(status(), QStringLiteral(" You are now in week 10 - Month 3"));
}

INSTANTIATE_TEST_SUITE_P(
    PagesAndBounds, FontSizeTest,
    ::testing::Values(FontCase{"IncreaseOnDetails", Page::Details, Command::Increase, 1, 10, 8},
                      FontCase{"DecreaseOnExtras", Page::Extras, Command::Decrease, 1, 8, 6},
                      FontCase{"IncreaseStopsAt72", Page::Details, Command::Increase, 40, 72, 8},
                      FontCase{"DecreaseStopsAt4", Page::Extras, Command::Decrease, 3, 8, 4}),
    RowName());

TEST_F(MainWindowTest, FontCommandsRunOnEachPageIndependently)
{
    openAt(66);
    trigger("IncreaseFontSize1");
    showPage(Page::Extras);
    trigger("DecreaseFontSize1");

    EXPECT_EQ(widget<QTextEdit>("E_TipData")->font().pointSize(), 10);
    EXPECT_EQ(widget<QTextEdit>("E_MomDev")->font().pointSize(), 6);
}

TEST_F(MainWindowTest, FormattedTextFollowsThePanesFontSize)
{
    QString ini =
        QStringLiteral(
            "[LastPeriodDate]\r\nValue=%1\r\n[KidsHealthWeek10]\r\nBabyData={\\rtf1 {\\fs32 big}}\r\n")
            .arg(savedText(kToday.addDays(-66)));
    WorkDir::writeBytes(QStringLiteral("Data/Data.prd"), ini.toUtf8());
    open();
    click("B_Refresh");
    showPage(Page::Extras);
    auto* pane = widget<QTextEdit>("E_BabyDev");
    const auto sizeOfFirstCharacter = [pane] {
        QTextCursor cursor(pane->document());
        cursor.setPosition(1);
        return cursor.charFormat().fontPointSize();
    };
    const double before = sizeOfFirstCharacter();

    trigger("IncreaseFontSize1");

    EXPECT_GT(before, 8.0);
    EXPECT_DOUBLE_EQ(sizeOfFirstCharacter(), before * 10.0 / 8.0);
}

TEST_F(MainWindowTest, RightClickAnywhereOnAPageOpensTheFontMenu)
{
    openAt(66);
    auto* menu = widget<QMenu>("PP_Font");
    for (const char* target : {"E_MonthData", "Label3", "E_MomDev", "I_Image", "PC_Main"}) {
        auto* clicked = widget<QWidget>(target);
        if (!clicked->isVisible())
            showPage(Page::Extras);
        ASSERT_TRUE(clicked->isVisible()) << target;
        // A scrolling pane takes the mouse through its viewport.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(clicked))
            clicked = area->viewport();
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), clicked->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(clicked, &event);
        EXPECT_TRUE(menu->isVisible()) << target;
        menu->hide();
    }
}

// The View menu repeats the context menu: the same steps through either give the same sizes, page by page.
TEST_F(MainWindowTest, ViewMenuGivesTheSizesTheContextMenuGives)
{
    struct Step
    {
        Page page;
        Command command;
    };
    const std::array steps{Step{Page::Details, Command::Increase}, Step{Page::Details, Command::Increase},
                           Step{Page::Extras, Command::Decrease},  Step{Page::Extras, Command::Increase},
                           Step{Page::Extras, Command::Increase},  Step{Page::Details, Command::Decrease}};
    const auto sizesAfterEachStep = [&](const char* increase, const char* decrease) {
        openAt(66);
        std::vector<std::vector<int>> sizes;
        for (const Step& step : steps) {
            showPage(step.page);
            trigger(step.command == Command::Increase ? increase : decrease);
            std::vector<int>& now = sizes.emplace_back();
            for (const PaneExpectation& pane : kPanes)
                now.push_back(widget<QTextEdit>(pane.pane)->font().pointSize());
            now.push_back(window->FontSize());
        }
        window.reset();
        return sizes;
    };

    const auto fromContextMenu = sizesAfterEachStep("IncreaseFontSize1", "DecreaseFontSize1");
    const auto fromViewMenu = sizesAfterEachStep("IncreaseFontSize2", "DecreaseFontSize2");

    EXPECT_EQ(fromViewMenu, fromContextMenu);
    // Four Details panes, two Extras panes, then the size last computed.
    EXPECT_EQ(fromViewMenu.front(), (std::vector<int>{10, 10, 10, 10, 8, 8, 10}));
    EXPECT_EQ(fromViewMenu.back(), (std::vector<int>{10, 10, 10, 10, 10, 10, 10}));
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// ---- Failures, exit and About ----

TEST_F(MainWindowTest, FailedWriteIsReportedAndThePanesKeepWhatTheyShowed)
{
    openAt(66);
    ASSERT_TRUE(QDir().rename(QStringLiteral("Data"), QStringLiteral("Gone")));

    click("B_NextW");

    expectOneErrorBox(boxes, kApplicationTitle, QStringLiteral("Unable to write to Data/Data.prd."));
    EXPECT_EQ(date("D_Today"), kToday.addDays(7));
    expectWeekShown(10, 3, true);
    EXPECT_TRUE(widget<PictureBox>("I_Image")->hasPicture());
    expectButtons(true, true, true, true);
    EXPECT_TRUE(window->isVisible());
}

class CloseTest : public MainWindowTest, public ::testing::WithParamInterface<bool>
{};

TEST_P(CloseTest, ClosesWithoutAQuestionAndReleasesTheDataFile)
{
    openAt(66);
    const QByteArray before = dataFile();

    if (GetParam())
        trigger("Exit1");
    else
        window->close();

    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(dataFile(), before);
    EXPECT_TRUE(boxes.shown().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(ExitAndCloseButton, CloseTest, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "Exit1" : "CloseButton"; });

TEST_F(MainWindowTest, AboutShowsAFreshOwnerlessModalDialogAndDestroysIt)
{
    openAt(66);
    for (int run = 0; run < 2; ++run) {
        bool sawAbout = false;
        bool ownerless = false;
        QPointer<QWidget> shown;
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            sawAbout = qobject_cast<TF_About*>(modal) != nullptr;
            ownerless = modal && !modal->parent();
            shown = modal;
            if (modal)
                modal->close();
        });
        trigger("About1");
        EXPECT_TRUE(sawAbout) << "run " << run;
        EXPECT_TRUE(ownerless) << "run " << run;
        EXPECT_TRUE(shown.isNull()) << "the dialog outlived its command";
    }
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// ---- What Orvella keeps ----

enum class Answer
{
    No,
    Escape,
    Yes,
    YesButTheWriteFails
};

struct ForgetCase
{
    const char* name;
    Answer answer;
};

// What a window shows of her dates and her week, to compare two windows by.
struct Shown
{
    QDate lastPeriod;
    QDate today;
    QStringList texts; // the status line, its tooltip and the six panes
    bool picture = false;
    std::vector<bool> buttons;

    bool operator==(const Shown&) const = default;
};

void PrintTo(const Shown& shown, std::ostream* os)
{
    *os << shown.lastPeriod.toString(Qt::ISODate).toStdString() << " "
        << shown.today.toString(Qt::ISODate).toStdString() << " [" << shown.texts.join(u'|').toStdString()
        << "] picture " << shown.picture;
}

Shown shownBy(const TF_Main& window)
{
    Shown shown{child<QDateEdit>(window, "D_LPDate")->date(),
                child<QDateEdit>(window, "D_Today")->date(),
                {},
                child<PictureBox>(window, "I_Image")->hasPicture(),
                {}};
    const auto* status = child<QLineEdit>(window, "E_Status");
    shown.texts << status->text() << status->toolTip();
    for (const PaneExpectation& pane : kPanes)
        shown.texts << child<QTextEdit>(window, pane.pane)->toPlainText();
    for (const char* button : {"B_PrevM", "B_NextM", "B_PrevW", "B_NextW"})
        shown.buttons.push_back(child<QToolButton>(window, button)->isEnabled());
    return shown;
}

class KeepsTest : public MainWindowTest, public ::testing::WithParamInterface<ForgetCase>
{
protected:
    // Her date as a refresh saves it, with a dating basis beside it and lines of her own around them.
    void openWithSavedDate()
    {
        openAt(66);
        QByteArray bytes = dataFile();
        ASSERT_TRUE(bytes.contains("[LastPeriodDate]\r\n"));
        bytes.replace("[LastPeriodDate]\r\n",
                      "; a note of her own\r\n[LastPeriodDate]\r\nNote=kept as it is\r\n"
                      "DatingBasis=dated by <b>scan</b>\r\n");
        WorkDir::writeBytes(QStringLiteral("Data/Data.prd"), bytes);
    }

    // Opens What Orvella Keeps from the Help menu, runs `whileShown` on it, and closes it.
    void withDialog(const std::function<void(KeepsDialog&)>& whileShown)
    {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            ran = true;
            auto* dialog = qobject_cast<KeepsDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) {
                ADD_FAILURE() << "What Orvella Keeps is not the modal window";
                if (QWidget* other = QApplication::activeModalWidget())
                    other->close();
                return;
            }
            EXPECT_EQ(dialog->parentWidget(), window.get());
            whileShown(*dialog);
            dialog->close();
        });
        trigger("WhatOrvellaKeeps1");
        EXPECT_TRUE(ran);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }

    // Clicks Forget My Dates and answers its question.
    static void forget(KeepsDialog& dialog, Answer answer)
    {
        bool asked = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) {
                ADD_FAILURE() << "no question";
                return;
            }
            asked = true;
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Forget My Dates"));
            EXPECT_EQ(box->icon(), QMessageBox::Question);
            EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
            EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
            if (answer == Answer::Escape)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->button(answer == Answer::No ? QMessageBox::No : QMessageBox::Yes)->click();
        });
        QTest::mouseClick(child<QPushButton>(dialog, "B_Forget"), Qt::LeftButton);
        EXPECT_TRUE(asked);
    }

    static QStringList values(const KeepsDialog& dialog)
    {
        QStringList texts;
        for (const QLabel* label : dialog.findChildren<QLabel*>(QStringLiteral("L_Value"))) {
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
            texts << label->text();
        }
        return texts;
    }
};

TEST_F(KeepsTest, ShowsWhereTheFileIsAndWhatItHoldsAboutHer)
{
    openWithSavedDate();
    const QDate lastPeriod = kToday.addDays(-66);
    withDialog([&](KeepsDialog& dialog) {
        EXPECT_EQ(child<QLineEdit>(dialog, "E_Path")->text(),
                  QDir::toNativeSeparators(work.filePath(QStringLiteral("Data/Data.prd"))));
        const QStringList shown = values(dialog);
        ASSERT_EQ(shown.size(), 4);
        EXPECT_EQ(shown.first(3), (QStringList{savedText(lastPeriod), lastPeriod.toString(Qt::ISODate),
                                               QStringLiteral("dated by <b>scan</b>")}));
        EXPECT_EQ(shown[3],
                  IniFile(QStringLiteral("Data/Data.prd"))
                      .readString(QStringLiteral("LastPeriodDate"), QStringLiteral("CalendarId"), {}));
        EXPECT_FALSE(child<QLabel>(dialog, "L_Nothing")->isVisible());
        EXPECT_TRUE(
            child<QLabel>(dialog, "L_Sent")->text().startsWith(QStringLiteral("Nothing is sent anywhere.")));
        EXPECT_TRUE(child<QPushButton>(dialog, "B_Forget")->isEnabled());
        EXPECT_TRUE(child<QPushButton>(dialog, "B_Close")->isDefault());
    });
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(KeepsTest, WithNothingSavedThereIsNothingToForget)
{
    writeContent(QString());
    open();
    withDialog([&](KeepsDialog& dialog) {
        EXPECT_TRUE(values(dialog).isEmpty());
        EXPECT_TRUE(child<QLabel>(dialog, "L_Nothing")->isVisible());
        EXPECT_FALSE(child<QPushButton>(dialog, "B_Forget")->isEnabled());
    });
}

TEST_P(KeepsTest, ForgetMyDates)
{
    const Answer answer = GetParam().answer;
    openWithSavedDate();
    const QByteArray before = dataFile();
    const Shown shownBefore = shownBy(*window);
    ASSERT_EQ(weekShown(), 10);

    withDialog([&](KeepsDialog& dialog) {
        const bool failing = answer == Answer::YesButTheWriteFails;
        if (failing) {
            ASSERT_TRUE(QDir().rename(QStringLiteral("Data"), QStringLiteral("Gone")));
        }
        forget(dialog, answer);
        if (failing) {
            ASSERT_TRUE(QDir().rename(QStringLiteral("Gone"), QStringLiteral("Data")));
        }
        const bool forgotten = answer == Answer::Yes;
        EXPECT_EQ(values(dialog).isEmpty(), forgotten);
        EXPECT_EQ(child<QLabel>(dialog, "L_Nothing")->isVisible(), forgotten);
        EXPECT_EQ(child<QPushButton>(dialog, "B_Forget")->isEnabled(), !forgotten);
    });

    if (answer != Answer::Yes) {
        EXPECT_EQ(dataFile(), before);
        EXPECT_EQ(shownBy(*window), shownBefore);
        if (answer == Answer::YesButTheWriteFails) {
            expectOneErrorBox(boxes, kApplicationTitle, QStringLiteral("Unable to write to Data/Data.prd."));
        } else {
            EXPECT_TRUE(boxes.shown().isEmpty());
        }
        return;
    }

    // Her entries are gone; every other byte is as it was.
    QString expected = QString::fromUtf8(before);
    const QString saved = savedText(kToday.addDays(-66));
    ASSERT_TRUE(expected.contains(QStringLiteral("\r\nValue=%1\r\n").arg(saved)));
    expected.replace(QStringLiteral("\r\nValue=%1\r\n").arg(saved), QStringLiteral("\r\nValue=\r\n"));
    const QRegularExpression herLines(
        QStringLiteral("^(ValueAsWritten|ValueIsoDate|DatingBasis|CalendarId)=[^\r\n]*\r\n"),
        QRegularExpression::MultilineOption);
    ASSERT_EQ(expected.count(herLines), 4) << before.toStdString();
    expected.remove(herLines);
    EXPECT_EQ(dataFile(), expected.toUtf8());

    // The window is as on a first run from that file.
    const TF_Main firstRun(kToday);
    EXPECT_EQ(shownBy(*window), shownBy(firstRun));
    EXPECT_EQ(date("D_LPDate"), kToday);
    EXPECT_EQ(date("D_Today"), kToday);
    expectPanesEmpty();
    EXPECT_TRUE(boxes.shown().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Answers, KeepsTest,
                         ::testing::Values(ForgetCase{"No", Answer::No}, ForgetCase{"Escape", Answer::Escape},
                                           ForgetCase{"Yes", Answer::Yes},
                                           ForgetCase{"YesButTheWriteFails", Answer::YesButTheWriteFails}),
                         RowName());

// ---- Window definition ----

TEST_F(MainWindowTest, WindowIsAFixedSizeWithoutMaximize)
{
    writeContent(QString());
    open();
    EXPECT_EQ(window->objectName(), QStringLiteral("F_Main"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Orvella 1.0"));
    EXPECT_EQ(window->centralWidget()->size(), QSize(790, 520));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
}

// ---- Fitting the screen ----

// 1366 x 768 at 150 % leaves 910 x 512 logical pixels; a panel along the bottom takes some more.
const QRect kLaptopAt150Percent(40, 30, 910, 480);

TEST_F(MainWindowTest, OnAScreenTooSmallTheClientAreaScrollsAndEveryControlCanBeReached)
{
    openAt(66);
    window->fitToScreen(kLaptopAt150Percent);
    QApplication::processEvents();

    EXPECT_TRUE(kLaptopAt150Percent.contains(window->frameGeometry()))
        << window->frameGeometry().x() << "," << window->frameGeometry().y() << " "
        << window->frameGeometry().width() << "x" << window->frameGeometry().height();
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    auto* area = qobject_cast<QScrollArea*>(window->centralWidget());
    ASSERT_NE(area, nullptr);
    auto* client = widget<QWidget>("P_Main");
    EXPECT_EQ(area->widget(), client);
    EXPECT_EQ(client->size(), kMainClientSize);
    EXPECT_TRUE(area->verticalScrollBar()->isVisible());
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(widget<QMenuBar>("MainMenu1")->isVisible());

    // Every control can be scrolled into view, where nothing else covers its middle.
    const QRect viewport = area->viewport()->rect();
    for (const Page page : {Page::Details, Page::Extras}) {
        showPage(page);
        for (const Placement& placement : mainPlacements()) {
            auto* control = widget<QWidget>(placement.name);
            if (!control->isVisible())
                continue; // on the other page
            area->ensureWidgetVisible(control, 0, 0);
            const QRect shown =
                QRect(control->mapTo(area->viewport(), QPoint(0, 0)), control->size()) & viewport;
            if (control->height() <= viewport.height() && control->width() <= viewport.width()) {
                EXPECT_EQ(shown.size(), control->size()) << placement.name << " is cut off";
            }
            const QPoint middle = area->viewport()->mapTo(window.get(), shown.center());
            const QWidget* hit = window->childAt(middle);
            EXPECT_TRUE(hit == control || control->isAncestorOf(hit))
                << placement.name << " is covered by " << (hit ? hit->objectName().toStdString() : "nothing");
        }
    }
}

// Turns the mouse wheel one notch down over `under` at `pos`: as Qt delivers a turn from the window
// system, to the control under the pointer and then to each parent in turn until one takes it (an event
// sent from code would reach its receiver alone). Returns the one that took it.
QWidget* turnWheel(QWidget* under, QPoint pos)
{
    for (QWidget* receiver = under; receiver != nullptr; receiver = receiver->parentWidget()) {
        QWheelEvent turn(pos, receiver->mapToGlobal(pos), QPoint(), QPoint(0, -120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(receiver, &turn);
        if (turn.isAccepted())
            return receiver;
        if (receiver->isWindow())
            break;
        pos = receiver->mapToParent(pos);
    }
    return nullptr;
}

TEST_F(MainWindowTest, OnAScreenTooSmallTheWheelOverADateFieldScrollsTheWindowNotTheDate)
{
    openAt(66);
    window->fitToScreen(kLaptopAt150Percent);
    auto* area = qobject_cast<QScrollArea*>(window->centralWidget());
    ASSERT_NE(area, nullptr);
    QScrollBar* bar = area->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    ASSERT_EQ(bar->value(), 0);

    for (const char* name : {"D_Today", "D_LPDate"}) {
        auto* field = widget<QDateEdit>(name);
        ASSERT_FALSE(field->hasFocus());
        const QDate before = field->date();
        const QPoint middle = field->mapTo(window.get(), field->rect().center());
        QWidget* under = window->childAt(middle);
        ASSERT_TRUE(under == field || field->isAncestorOf(under)) << name;
        const QWidget* taker = turnWheel(under, under->mapFrom(window.get(), middle));
        EXPECT_EQ(taker, area->viewport())
            << name << ": taken by " << (taker ? taker->metaObject()->className() : "nobody");

        EXPECT_GT(bar->value(), 0) << name;
        EXPECT_EQ(field->date(), before) << name;
        bar->setValue(0);
    }
}

TEST_F(MainWindowTest, OnAScreenWithRoomTheWindowIsAsDesigned)
{
    writeContent(QString());
    open();
    const QSize designed(790, widget<QMenuBar>("MainMenu1")->height() + 520);
    EXPECT_EQ(window->size(), designed);

    // Back from a small screen to a large one, after scrolling to the end.
    window->fitToScreen(kLaptopAt150Percent);
    auto* area = qobject_cast<QScrollArea*>(window->centralWidget());
    ASSERT_NE(area, nullptr);
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    window->fitToScreen(QRect(0, 0, 1920, 1080));
    QApplication::processEvents();

    EXPECT_EQ(window->size(), designed);
    EXPECT_EQ(area->size(), kMainClientSize);
    EXPECT_EQ(area->viewport()->size(), kMainClientSize);
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    EXPECT_EQ(widget<QWidget>("P_Main")->geometry(), QRect(QPoint(0, 0), kMainClientSize));
}

struct ControlCase
{
    const char* name;
    const char* kind;
    const char* parent;
    const char* text; // a label's text or a control's accessible name
};

class ControlTreeTest : public MainWindowTest, public ::testing::WithParamInterface<ControlCase>
{};

// The window's tree of controls: each control of its kind, under its parent, with its text. Where each
// sits is the placement table's business; the invariants over the whole table are checked below.
TEST_P(ControlTreeTest, ControlIsOfItsKindUnderItsParentWithItsText)
{
    const ControlCase& row = GetParam();
    writeContent(QString());
    open();
    showPage(QByteArray(row.parent) == "Panel6" || QByteArray(row.parent) == "P_Image" ? Page::Extras
                                                                                       : Page::Details);
    auto* control = widget<QWidget>(row.name);
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->inherits(row.kind)) << control->metaObject()->className();
    EXPECT_EQ(control->parentWidget()->objectName(), QLatin1String(row.parent));
    if (auto* label = qobject_cast<QLabel*>(control))
        EXPECT_EQ(label->text(), QLatin1String(row.text));
    else
        EXPECT_EQ(control->accessibleName(), QLatin1String(row.text));
}

INSTANTIATE_TEST_SUITE_P(
    EveryControl, ControlTreeTest,
    ::testing::Values(ControlCase{"SB_Main", "QScrollArea", "F_Main", ""},
                      ControlCase{"P_Main", "QFrame", "qt_scrollarea_viewport", ""},
                      ControlCase{"Panel1", "QFrame", "P_Main", ""},
                      ControlCase{"Label1", "QLabel", "Panel1", "Date of Last Period"},
                      ControlCase{"Label2", "QLabel", "Panel1", "Today"},
                      ControlCase{"D_LPDate", "QDateEdit", "Panel1", "Date of Last Period"},
                      ControlCase{"D_Today", "QDateEdit", "Panel1", "Today"},
                      ControlCase{"E_Status", "QLineEdit", "Panel1", "Pregnancy week and month"},
                      ControlCase{"B_Refresh", "QToolButton", "Panel1", "Refresh Data"},
                      ControlCase{"B_PrevM", "QToolButton", "Panel1", "Previous Month Data"},
                      ControlCase{"B_NextM", "QToolButton", "Panel1", "Next Month Data"},
                      ControlCase{"B_PrevW", "QToolButton", "Panel1", "Previous Week Data"},
                      ControlCase{"B_NextW", "QToolButton", "Panel1", "Next Week Data"},
                      ControlCase{"Panel2", "QFrame", "P_Main", ""},
                      ControlCase{"PC_Main", "QTabWidget", "Panel2", ""},
                      ControlCase{"Label3", "QLabel", "Panel3", "What is happening during this month?"},
                      ControlCase{"E_MonthData", "QTextEdit", "Panel3",
                                  "What is happening during this month?"},
                      ControlCase{"Label4", "QLabel", "Panel3", "Baby"},
                      ControlCase{"Label5", "QLabel", "Panel3", "Mom-to-be"},
                      ControlCase{"E_BabyData", "QTextEdit", "Panel3", "Baby"},
                      ControlCase{"E_MomData", "QTextEdit", "Panel3", "Mom-to-be"},
                      ControlCase{"Label6", "QLabel", "Panel3", "Tip of this week"},
                      ControlCase{"E_TipData", "QTextEdit", "Panel3", "Tip of this week"},
                      ControlCase{"Label7", "QLabel", "Panel6", "Baby's Development"},
                      ControlCase{"E_BabyDev", "QTextEdit", "Panel6", "Baby's Development"},
                      ControlCase{"Label8", "QLabel", "Panel6", "Mother's Body"},
                      ControlCase{"E_MomDev", "QTextEdit", "Panel6", "Mother's Body"},
                      ControlCase{"P_Image", "QFrame", "Panel6", ""},
                      ControlCase{"I_Image", "orvella::PictureBox", "P_Image", "Picture of the week"}),
    RowName());

// Invariants over the whole placement table, on both pages: every entry is a control of the window, lies
// inside its parent, and no label is cut off by its width or by its parent's edge.
TEST_F(MainWindowTest, EveryPlacedControlLiesInsideItsParentAndNoLabelIsClipped)
{
    writeContent(QString());
    open();
    for (const Page page : {Page::Details, Page::Extras}) {
        showPage(page);
        for (const Placement& placement : mainPlacements()) {
            auto* control = widget<QWidget>(placement.name);
            ASSERT_NE(control, nullptr) << placement.name;
            if (!control->isVisible())
                continue; // on the other page
            EXPECT_TRUE(control->parentWidget()->rect().contains(control->geometry()))
                << placement.name << " leaves its parent";
            if (auto* label = qobject_cast<QLabel*>(control)) {
                EXPECT_GE(label->width(), label->sizeHint().width()) << placement.name << " is clipped";
            }
        }
    }
}

TEST_F(MainWindowTest, PagesHoldTheirPanelsAndTheDetailsPageComesFirst)
{
    writeContent(QString());
    open();
    auto* pages = widget<QTabWidget>("PC_Main");
    ASSERT_EQ(pages->count(), 2);
    EXPECT_EQ(pages->widget(0)->objectName(), QStringLiteral("TS_1"));
    EXPECT_EQ(pages->tabText(0), QStringLiteral("Details"));
    EXPECT_EQ(pages->widget(1)->objectName(), QStringLiteral("TS_2"));
    EXPECT_EQ(pages->tabText(1), QStringLiteral("Extras"));
    EXPECT_EQ(widget<QWidget>("Panel3")->geometry(), widget<QWidget>("TS_1")->rect());
}

struct PaneStyleCase
{
    const char* name;
    QColor text;
    bool extras;
};

class PaneStyleTest : public MainWindowTest, public ::testing::WithParamInterface<PaneStyleCase>
{};

TEST_P(PaneStyleTest, PaneIsAReadOnlyWrappedTextInItsColours)
{
    const PaneStyleCase& row = GetParam();
    writeContent(QString());
    open();
    const QTextEdit* pane = widget<QTextEdit>(row.name);
    EXPECT_TRUE(pane->isReadOnly());
    EXPECT_FALSE(pane->focusPolicy() & Qt::TabFocus);
    EXPECT_EQ(pane->lineWrapMode(), QTextEdit::WidgetWidth);
    EXPECT_EQ(pane->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_EQ(pane->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(pane->font().pointSize(), 8);
    EXPECT_FALSE(pane->font().bold());
    EXPECT_EQ(pane->palette().color(QPalette::Text), row.text);
    const QColor background =
        row.extras ? QToolTip::palette().color(QPalette::ToolTipBase) : QColor(240, 251, 255);
    EXPECT_EQ(pane->palette().color(QPalette::Base), background);
}

const QColor kMaroon(128, 0, 0);

INSTANTIATE_TEST_SUITE_P(SixPanes, PaneStyleTest,
                         ::testing::Values(PaneStyleCase{"E_MonthData", kMaroon, false},
                                           PaneStyleCase{"E_BabyData", kMaroon, false},
                                           PaneStyleCase{"E_MomData", kMaroon, false},
                                           PaneStyleCase{"E_TipData", QColor(0, 0, 255), false},
                                           PaneStyleCase{"E_BabyDev", kMaroon, true},
                                           PaneStyleCase{"E_MomDev", kMaroon, true}),
                         RowName());

TEST_F(MainWindowTest, HeadingsStatusLineAndDateFieldsHaveTheirStyles)
{
    writeContent(QString());
    open();
    for (const char* name : {"Label3", "Label4", "Label5", "Label6", "Label7", "Label8"}) {
        const QLabel* heading = widget<QLabel>(name);
        EXPECT_TRUE(heading->font().bold()) << name;
        EXPECT_EQ(heading->palette().color(QPalette::WindowText), QColor(0, 0, 128)) << name;
    }
    EXPECT_FALSE(widget<QLabel>("Label1")->font().bold());

    const QLineEdit* statusLine = widget<QLineEdit>("E_Status");
    EXPECT_TRUE(statusLine->isReadOnly());
    EXPECT_FALSE(statusLine->hasFrame());
    EXPECT_TRUE(statusLine->font().bold());
    // A red that reads on the tooltip colour: pure red falls short of 4.5:1 even on pale yellow.
    const QColor red = statusLine->palette().color(QPalette::Text);
    EXPECT_EQ(red.hslHue(), 0);
    EXPECT_EQ(red.green(), 0);
    EXPECT_EQ(red.blue(), 0);
    EXPECT_GE(red.red(), 200) << "a red, not a brown";
    EXPECT_EQ(statusLine->palette().color(QPalette::Base), QToolTip::palette().color(QPalette::ToolTipBase));
    EXPECT_GE(contrastRatio(red, statusLine->palette().color(QPalette::Base)), kTextContrast);

    // Tab order: status line, last period, today.
    EXPECT_EQ(statusLine->nextInFocusChain(), widget<QWidget>("D_LPDate"));
    for (const char* name : {"D_LPDate", "D_Today"}) {
        const auto* field = widget<QDateEdit>(name);
        EXPECT_TRUE(field->calendarPopup()) << name;
        EXPECT_TRUE(field->displayFormat().contains(QStringLiteral("yyyy"))) << name;
    }
}

struct ButtonCase
{
    const char* name;
    const char* hint;
    QSize picture;
};

class SpeedButtonTest : public MainWindowTest, public ::testing::WithParamInterface<ButtonCase>
{};

TEST_P(SpeedButtonTest, FlatButtonWithPictureHintAndEmptyDisabledFace)
{
    const ButtonCase& row = GetParam();
    writeContent(QString());
    open();
    const QToolButton* button = widget<QToolButton>(row.name);
    EXPECT_TRUE(button->autoRaise());
    EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_TRUE(button->text().isEmpty());
    EXPECT_EQ(button->toolTip(), QLatin1String(row.hint));
    EXPECT_EQ(button->iconSize(), row.picture);

    EXPECT_FALSE(button->icon().pixmap(row.picture, QIcon::Normal).isNull()) << "no picture";
    // On a standard and on a dense screen.
    for (const qreal ratio : {1.0, 2.0}) {
        const QImage disabled = button->icon().pixmap(row.picture, ratio, QIcon::Disabled).toImage();
        ASSERT_FALSE(disabled.isNull());
        for (int y = 0; y < disabled.height(); ++y) {
            for (int x = 0; x < disabled.width(); ++x)
                ASSERT_EQ(qAlpha(disabled.pixel(x, y)), 0)
                    << "disabled face draws at " << x << "," << y << " at ratio " << ratio;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(FiveButtons, SpeedButtonTest,
                         ::testing::Values(ButtonCase{"B_Refresh", "Refresh Data", {42, 37}},
                                           ButtonCase{"B_PrevM", "Previous Month Data", {43, 40}},
                                           ButtonCase{"B_NextM", "Next Month Data", {41, 39}},
                                           ButtonCase{"B_PrevW", "Previous Week Data", {41, 39}},
                                           ButtonCase{"B_NextW", "Next Week Data", {42, 42}}),
                         RowName());

TEST_F(MainWindowTest, MenusHaveTheirItemsInOrderWithAccessKeys)
{
    writeContent(QString());
    open();

    struct Item
    {
        const char* name; // empty for a separator
        const char* caption;
    };
    struct Menu
    {
        const char* name;
        const char* title;
        std::vector<Item> items;
    };
    const std::vector<Menu> menus{
        {"File1",
         "&File",
         {{"RefreshData1", "&Refresh Data"},
          {"DueDate1", "&Due Date..."},
          {"KeyDates1", "&Key Dates..."},
          {"PregnancyEnded1", "&Pregnancy Ended..."},
          {"N1", ""},
          {"Exit1", "&Exit"}}},
        {"Navigatopn1",
         "&Navigation",
         {{"PreviousMonth1", "&Previous Month"},
          {"NextMonth1", "&Next Month"},
          {"N2", ""},
          {"PreviousWeek1", "P&revious Week"},
          {"NextWeek1", "N&ext Week"},
          {"N3", ""},
          {"BackToToday1", "&Back to Today"}}},
        {"View1",
         "&View",
         {{"IncreaseFontSize2", "&Increase Font Size"}, {"DecreaseFontSize2", "&Decrease Font Size"}}},
        {"Help1", "&Help", {{"About1", "&About..."}, {"WhatOrvellaKeeps1", "&What Orvella Keeps..."}}},
        {"PP_Font",
         "",
         {{"IncreaseFontSize1", "&Increase Font Size"}, {"DecreaseFontSize1", "&Decrease Font Size"}}},
    };

    QStringList barMenus;
    for (const QAction* action : widget<QMenuBar>("MainMenu1")->actions())
        barMenus << action->menu()->objectName();
    EXPECT_EQ(barMenus, (QStringList{"File1", "Navigatopn1", "View1", "Help1"}));

    for (const Menu& menu : menus) {
        const QMenu* qmenu = widget<QMenu>(menu.name);
        EXPECT_EQ(qmenu->title(), QLatin1String(menu.title));
        const QList<QAction*> actions = qmenu->actions();
        ASSERT_EQ(actions.size(), static_cast<qsizetype>(menu.items.size())) << menu.name;
        for (std::size_t i = 0; i < menu.items.size(); ++i) {
            const Item& item = menu.items[i];
            const QAction* action = actions[static_cast<qsizetype>(i)];
            EXPECT_EQ(action->objectName(), QLatin1String(item.name));
            EXPECT_EQ(action->isSeparator(), QByteArray(item.caption).isEmpty()) << item.name;
            if (!action->isSeparator()) {
                EXPECT_EQ(action->text(), QLatin1String(item.caption));
            }
            // F5 refreshes, as in other desktop programs; the rest go by their access keys.
            EXPECT_EQ(action->shortcut(),
                      QByteArray(item.name) == "RefreshData1" ? QKeySequence(Qt::Key_F5) : QKeySequence())
                << item.name;
        }
    }
}

} // namespace
} // namespace orvella::testing
