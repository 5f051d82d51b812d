#include "ui/KeyDatesDialog.h"

#include "GlanceWindowFixture.h"
#include "IcsReader.h"
#include "RowName.h"
#include "ui/ScreenFit.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <iostream>
#include <ostream>
#include <sys/stat.h>

namespace orvella::testing {
namespace {

using orvella::testing::PrintTo;
using orvella::testing::RowName;

const QDate kLastPeriod(2026, 1, 1);
const QLocale kUs(QLocale::English, QLocale::UnitedStates);

KeyDatesContext contextFor(QDate lastPeriod, CareSchedule schedule, QDate today, PregnancyEnd end = {},
                           const QLocale& locale = kUs)
{
    KeyDatesContext context;
    context.lastPeriod = lastPeriod;
    context.schedule = schedule;
    context.end = end;
    context.locale = locale;
    context.today = today;
    context.calendarId = [] { return QStringLiteral("fixedid01"); };
    return context;
}

QTableWidget* listOf(const QDialog& dialog)
{
    return child<QTableWidget>(dialog, "KeyDatesList");
}

// The key dates of a pregnancy with a last period of 1 January 2026 under the US schedule, counted by
// hand on a calendar.
struct ExpectedKeyDate
{
    const char* title;
    QDate first;
    QDate last;
    const char* when;
    const char* weeks;
};

const std::vector<ExpectedKeyDate> kExpected{
    {"First prenatal visit, by 10 weeks",
     {2026, 1, 29},
     {2026, 3, 12},
     "Thu, Jan 29, 2026\nto Thu, Mar 12, 2026",
     "4+0 to 10+0"},
    {"Flu vaccine (US)",
     {2026, 1, 29},
     {2026, 3, 31},
     "Thu, Jan 29, 2026\nto Tue, Mar 31, 2026",
     "4+0 to 12+5"},
    {"Dating scan", {2026, 3, 12}, {2026, 4, 8}, "Thu, Mar 12, 2026\nto Wed, Apr 8, 2026", "10+0 to 13+6"},
    {"Cell-free DNA screening (US), from 10 weeks",
     {2026, 3, 12},
     {2026, 3, 12},
     "Thu, Mar 12, 2026",
     "10+0"},
    {"Low-dose aspirin, if advised", {2026, 3, 26}, {2026, 3, 26}, "Thu, Mar 26, 2026", "12+0"},
    {"Second trimester begins", {2026, 4, 9}, {2026, 4, 9}, "Thu, Apr 9, 2026", "14+0"},
    {"Anatomy scan (US)",
     {2026, 5, 7},
     {2026, 6, 10},
     "Thu, May 7, 2026\nto Wed, Jun 10, 2026",
     "18+0 to 22+6"},
    {"Glucose screening (US)",
     {2026, 6, 18},
     {2026, 7, 16},
     "Thu, Jun 18, 2026\nto Thu, Jul 16, 2026",
     "24+0 to 28+0"},
    {"Whooping cough vaccine, Tdap (US)",
     {2026, 7, 9},
     {2026, 9, 16},
     "Thu, Jul 9, 2026\nto Wed, Sep 16, 2026",
     "27+0 to 36+6"},
    {"Third trimester begins", {2026, 7, 16}, {2026, 7, 16}, "Thu, Jul 16, 2026", "28+0"},
    {"Blood tests around 28 weeks", {2026, 7, 16}, {2026, 7, 16}, "Thu, Jul 16, 2026", "28+0"},
    {"Rh immune globulin, if you are Rh negative", {2026, 7, 16}, {2026, 7, 16}, "Thu, Jul 16, 2026", "28+0"},
    {"RSV vaccine (US)",
     {2026, 8, 13},
     {2026, 9, 16},
     "Thu, Aug 13, 2026\nto Wed, Sep 16, 2026",
     "32+0 to 36+6"},
    {"Flu vaccine (US)",
     {2026, 9, 1},
     {2026, 10, 8},
     "Tue, Sep 1, 2026\nto Thu, Oct 8, 2026",
     "34+5 to 40+0"},
    {"Group B strep swab (US)",
     {2026, 9, 10},
     {2026, 9, 23},
     "Thu, Sep 10, 2026\nto Wed, Sep 23, 2026",
     "36+0 to 37+6"},
    {"Term", {2026, 9, 17}, {2026, 9, 17}, "Thu, Sep 17, 2026", "37+0"},
    {"Due window", {2026, 9, 17}, {2026, 10, 22}, "Thu, Sep 17, 2026\nto Thu, Oct 22, 2026", "37+0 to 42+0"},
    {"Due date", {2026, 10, 8}, {2026, 10, 8}, "Thu, Oct 8, 2026", "40+0"},
    {"41 weeks: induction considered", {2026, 10, 15}, {2026, 10, 15}, "Thu, Oct 15, 2026", "41+0"},
    {"42 weeks", {2026, 10, 22}, {2026, 10, 22}, "Thu, Oct 22, 2026", "42+0"},
};

QTextTable* firstTable(const QTextDocument& document)
{
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(frame))
            return table;
    }
    return nullptr;
}

QString cellText(QTextTable* table, int row, int column)
{
    const QTextTableCell cell = table->cellAt(row, column);
    QTextCursor cursor = cell.firstCursorPosition();
    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return cursor.selectedText().replace(QChar::ParagraphSeparator, u'\n');
}

bool pdfHasTitle(const QByteArray& pdf, const QString& title)
{
    QByteArray utf16(reinterpret_cast<const char*>(title.utf16()), title.size() * 2);
    for (qsizetype i = 0; i + 1 < utf16.size(); i += 2)
        std::swap(utf16[i], utf16[i + 1]); // big-endian, as PDF text strings are
    return pdf.contains(utf16) || pdf.contains(title.toLatin1());
}

TEST(KeyDatesList, ShowsEveryDateOfOnePregnancyInATableAndInThePrintout)
{
    KeyDatesContext context = contextFor(kLastPeriod, CareSchedule::US, kLastPeriod);
    context.datingBasis = QStringLiteral("dated by scan of Monday, March 2, 2026");
    const KeyDatesDialog dialog(context);

    QTableWidget* list = listOf(dialog);
    ASSERT_EQ(list->rowCount(), static_cast<int>(kExpected.size()));
    ASSERT_EQ(list->columnCount(), 4);
    for (const auto& [column, header] : {std::pair{0, "When"}, {1, "Weeks"}, {2, "What"}, {3, "Notes"}})
        EXPECT_EQ(list->horizontalHeaderItem(column)->text(), QLatin1String(header));
    QTextTable* printed = firstTable(*dialog.document());
    ASSERT_NE(printed, nullptr);
    ASSERT_EQ(printed->rows(), static_cast<int>(kExpected.size()) + 1);
    for (std::size_t i = 0; i < kExpected.size(); ++i) {
        const ExpectedKeyDate& expected = kExpected[i];
        const int row = static_cast<int>(i);
        SCOPED_TRACE(expected.title);
        EXPECT_EQ(dialog.dates()[row].first, expected.first);
        EXPECT_EQ(dialog.dates()[row].last, expected.last);
        EXPECT_EQ(list->item(row, 0)->text(), QLatin1String(expected.when));
        EXPECT_EQ(list->item(row, 1)->text(), QLatin1String(expected.weeks));
        EXPECT_EQ(list->item(row, 2)->text(), QLatin1String(expected.title));
        EXPECT_TRUE(list->item(row, 3)->text().contains(QStringLiteral("usually")));
        EXPECT_EQ(cellText(printed, row + 1, 0), QLatin1String(expected.when));
        EXPECT_EQ(cellText(printed, row + 1, 1), QLatin1String(expected.weeks));
        EXPECT_EQ(cellText(printed, row + 1, 2).section(u'\n', 0, 0), QLatin1String(expected.title));
    }
    const QString intro = child<QLabel>(dialog, "KeyDatesIntro")->text();
    EXPECT_TRUE(intro.contains(QStringLiteral("Due date: Thursday, October 8, 2026")));
    EXPECT_TRUE(intro.contains(QStringLiteral("dated by scan of Monday, March 2, 2026")));
    const QString caveat = child<QLabel>(dialog, "KeyDatesCaveat")->text();
    EXPECT_TRUE(caveat.contains(
        QStringLiteral("Your midwife or doctor will tell you what is offered where you live")));
    EXPECT_TRUE(caveat.contains(notMedicalAdviceNote()));
    EXPECT_TRUE(dialog.document()->toPlainText().contains(notMedicalAdviceNote()));
}

// Dates already over are marked as such, on screen and on paper.
TEST(KeyDatesList, MarksTheDatesAlreadyOver)
{
    const KeyDatesDialog dialog(contextFor(kLastPeriod, CareSchedule::US, QDate(2026, 4, 9)));
    QTableWidget* list = listOf(dialog);
    QTextTable* printed = firstTable(*dialog.document());
    for (int row = 0; row < list->rowCount(); ++row) {
        const bool past = dialog.dates()[row].last < QDate(2026, 4, 9);
        SCOPED_TRACE(dialog.dates()[row].title.toStdString());
        EXPECT_EQ(list->item(row, 0)->text().endsWith(QStringLiteral("\n(past)")), past);
        EXPECT_EQ(list->item(row, 0)->font().italic(), past);
        EXPECT_EQ(cellText(printed, row + 1, 0).endsWith(QStringLiteral("\n(past)")), past);
    }
}

// Text from the data file (the dating basis) and the locale is shown as it is, never as markup.
TEST(KeyDatesList, ShowsTheDatingBasisAsPlainText)
{
    const QString basis = QStringLiteral("<b>dated</b> by <img src=\"/dev/zero\"> &amp; scan");
    KeyDatesContext context = contextFor(kLastPeriod, CareSchedule::UK, kLastPeriod);
    context.datingBasis = basis;
    const KeyDatesDialog dialog(context);
    for (const char* name :
         {"KeyDatesHeading", "KeyDatesIntro", "KeyDatesEmpty", "KeyDatesStatus", "KeyDatesCaveat"})
        EXPECT_EQ(child<QLabel>(dialog, name)->textFormat(), Qt::PlainText) << name;
    EXPECT_TRUE(child<QLabel>(dialog, "KeyDatesIntro")->text().contains(basis));
    EXPECT_TRUE(dialog.document()->toPlainText().contains(basis));
    EXPECT_FALSE(dialog.document()->toHtml().contains(QStringLiteral("<img")));
}

// ---- Keyboard and screen readers ----

QStringList accessibleTexts(QAccessibleInterface* node)
{
    QStringList texts;
    if (!node)
        return texts;
    for (const QAccessible::Text kind : {QAccessible::Name, QAccessible::Description, QAccessible::Value})
        texts.append(node->text(kind));
    for (int i = 0; i < node->childCount(); ++i)
        texts += accessibleTexts(node->child(i));
    return texts;
}

bool isPrivateUse(char16_t c)
{
    return (c >= 0xE000 && c <= 0xF8FF) || (c >= 0xFDD0 && c <= 0xFDEF) || c == 0xFFFE || c == 0xFFFF;
}

// A screen reader walks the list as a table: rows and columns with their headers, cell by cell, and
// reads nothing that is not a character.
TEST(KeyDatesAccessibility, TheListIsATableOfCellsUnderHeaders)
{
    KeyDatesDialog dialog(contextFor(kLastPeriod, CareSchedule::US, kLastPeriod));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(listOf(dialog));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->role(), QAccessible::Table);
    EXPECT_EQ(table->text(QAccessible::Name), QStringLiteral("Key dates"));
    QAccessibleTableInterface* cells = table->tableInterface();
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(cells->rowCount(), static_cast<int>(kExpected.size()));
    EXPECT_EQ(cells->columnCount(), 4);
    QAccessibleInterface* due = cells->cellAt(17, 2);
    ASSERT_NE(due, nullptr);
    EXPECT_EQ(due->text(QAccessible::Name), QStringLiteral("Due date"));
    QAccessibleTableCellInterface* dueCell = due->tableCellInterface();
    ASSERT_NE(dueCell, nullptr);
    const QList<QAccessibleInterface*> headers = dueCell->columnHeaderCells();
    ASSERT_EQ(headers.size(), 1);
    EXPECT_EQ(headers.front()->text(QAccessible::Name), QStringLiteral("What"));
    EXPECT_EQ(cells->cellAt(17, 0)->text(QAccessible::Name), QStringLiteral("Thu, Oct 8, 2026"));

    const QStringList texts = accessibleTexts(QAccessible::queryAccessibleInterface(&dialog));
    EXPECT_TRUE(texts.join(u' ').contains(QStringLiteral("Whooping cough vaccine, Tdap (US)")));
    for (const QString& text : texts) {
        for (const QChar c : text)
            EXPECT_FALSE(isPrivateUse(c.unicode()))
                << "U+" << std::hex << int(c.unicode()) << " in " << text.toStdString();
    }
}

// Focus starts in the list; Tab reaches every control, Close among them, and comes round again; Enter
// in the list and Esc close the dialog.
TEST(KeyDatesKeyboard, TabReachesEveryControlAndEnterOrEscCloses)
{
    for (const int closingKey : {Qt::Key_Escape, Qt::Key_Return}) {
        KeyDatesDialog dialog(contextFor(kLastPeriod, CareSchedule::UK, kLastPeriod));
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        EXPECT_EQ(QApplication::focusWidget(), listOf(dialog));
        EXPECT_TRUE(child<QPushButton>(dialog, "CloseButton")->isDefault());

        QStringList visited;
        for (int i = 0; i < 8; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited.append(QApplication::focusWidget()->objectName());
        }
        EXPECT_EQ(visited, (QStringList{"IncludePast", "RemindDayBefore", "ExportButton", "PrintButton",
                                        "CloseButton", "ScheduleChoice", "KeyDatesList", "IncludePast"}));

        QTest::keyClick(listOf(dialog), Qt::Key_Tab, Qt::ShiftModifier);
        ASSERT_EQ(QApplication::focusWidget(), listOf(dialog));
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(closingKey));
        EXPECT_FALSE(dialog.isVisible()) << closingKey;
    }
}

// ---- The schedule ----

TEST(KeyDatesSchedule, TheChoiceChangesTheListAndIsKept)
{
    QList<CareSchedule> kept;
    KeyDatesContext context = contextFor(kLastPeriod, CareSchedule::US, kLastPeriod);
    context.scheduleChosen = [&kept](CareSchedule schedule) { kept.append(schedule); };
    KeyDatesDialog dialog(context);
    dialog.show();
    auto* choice = child<QComboBox>(dialog, "ScheduleChoice");
    EXPECT_EQ(choice->currentText(), QStringLiteral("US"));
    const auto titles = [&dialog] {
        QStringList all;
        for (int row = 0; row < listOf(dialog)->rowCount(); ++row)
            all.append(listOf(dialog)->item(row, 2)->text());
        return all.join(u'|');
    };
    EXPECT_TRUE(titles().contains(QStringLiteral("Anatomy scan (US)")));

    // As she would: the arrow key on the closed box.
    choice->setFocus();
    QTest::keyClick(choice, Qt::Key_Up);
    EXPECT_EQ(choice->currentText(), QStringLiteral("UK"));
    EXPECT_EQ(dialog.schedule(), CareSchedule::UK);
    EXPECT_EQ(kept, QList<CareSchedule>{CareSchedule::UK});
    EXPECT_TRUE(titles().contains(QStringLiteral("Combined screening (UK)")));
    EXPECT_FALSE(titles().contains(QStringLiteral("(US)")));
    EXPECT_TRUE(firstTable(*dialog.document()) != nullptr);
    EXPECT_TRUE(dialog.document()->toPlainText().contains(QStringLiteral("Mid-pregnancy scan (UK)")));

    QTest::keyClick(choice, Qt::Key_Down);
    QTest::keyClick(choice, Qt::Key_Down);
    EXPECT_EQ(dialog.schedule(), CareSchedule::General);
    EXPECT_FALSE(titles().contains(QStringLiteral("(UK)")));
    EXPECT_FALSE(titles().contains(QStringLiteral("(US)")));
}

// ---- After the pregnancy ----

TEST(KeyDatesAfterTheEnd, AfterABirthOnlyTheChecksAfterItAreListedExportedAndPrinted)
{
    const QDate birth(2026, 9, 20);
    QTemporaryDir dir;
    KeyDatesDialog dialog(
        contextFor(kLastPeriod, CareSchedule::US, birth.addDays(1), {PregnancyOutcome::Born, birth}));
    EXPECT_EQ(child<QLabel>(dialog, "KeyDatesHeading")->text(), QStringLiteral("Key dates after the birth"));
    ASSERT_EQ(listOf(dialog)->rowCount(), 2);
    EXPECT_EQ(listOf(dialog)->item(0, 2)->text(), QStringLiteral("Postpartum contact, within 3 weeks"));
    EXPECT_EQ(listOf(dialog)->item(1, 1)->text(), QStringLiteral("3 to 12 weeks after the birth"));
    EXPECT_FALSE(child<QLabel>(dialog, "KeyDatesIntro")->text().contains(QStringLiteral("Due date")));
    EXPECT_FALSE(dialog.document()->toPlainText().contains(QStringLiteral("Due date")));

    const QString path = dir.filePath(QStringLiteral("after.pdf"));
    dialog.printer().setOutputFileName(path);
    dialog.printTo(dialog.printer());
    const QByteArray pdf = WorkDir::readBytes(path);
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(pdfHasTitle(pdf, QStringLiteral("Key dates after the birth 2026-09-20")));

    // Under the UK schedule: the check 6 to 8 weeks after the birth.
    dialog.chooseSchedule(CareSchedule::UK);
    ASSERT_EQ(listOf(dialog)->rowCount(), 1);
    EXPECT_EQ(listOf(dialog)->item(0, 0)->text(), QStringLiteral("Sun, Nov 1, 2026\nto Sun, Nov 15, 2026"));
}

TEST(KeyDatesAfterTheEnd, AfterAnyOtherEndNothingIsListedAndNothingOffered)
{
    KeyDatesDialog dialog(contextFor(kLastPeriod, CareSchedule::UK, QDate(2026, 3, 1),
                                     {PregnancyOutcome::Ended, QDate(2026, 2, 20)}));
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_TRUE(dialog.dates().isEmpty());
    EXPECT_FALSE(listOf(dialog)->isVisible());
    EXPECT_TRUE(child<QLabel>(dialog, "KeyDatesEmpty")->isVisible());
    EXPECT_FALSE(child<QLabel>(dialog, "KeyDatesEmpty")->text().isEmpty());
    EXPECT_FALSE(child<QPushButton>(dialog, "ExportButton")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(dialog, "PrintButton")->isEnabled());
    EXPECT_FALSE(child<QComboBox>(dialog, "ScheduleChoice")->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), child<QPushButton>(dialog, "CloseButton"));
    const QString shown = child<QLabel>(dialog, "KeyDatesIntro")->text() + dialog.document()->toPlainText();
    for (const char* word : {"Due", "week", "baby"})
        EXPECT_FALSE(shown.contains(QLatin1String(word))) << word;
}

// ---- Printing ----

struct PaperCase
{
    const char* name;
    QLocale locale;
    QPageSize::PageSizeId paper;
    const char* mediaBox;
};

class KeyDatesPaper : public ::testing::TestWithParam<PaperCase>
{};

// The list prints on the paper of her country, into a PDF that is hers alone.
TEST_P(KeyDatesPaper, PrintsOnTheLocalesPaper)
{
    const PaperCase& row = GetParam();
    QTemporaryDir dir;
    KeyDatesDialog dialog(contextFor(kLastPeriod, CareSchedule::General, kLastPeriod, {}, row.locale));
    EXPECT_EQ(dialog.printer().pageLayout().pageSize().id(), row.paper);
    const QString path = dir.filePath(QStringLiteral("key-dates.pdf"));
    dialog.printer().setOutputFileName(path);
    dialog.printTo(dialog.printer());
    const QByteArray pdf = WorkDir::readBytes(path);
    ASSERT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(pdf.contains(row.mediaBox)) << pdf.left(2000).toStdString();
    struct stat status = {};
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    EXPECT_TRUE(child<QLabel>(dialog, "KeyDatesStatus")->text().contains(QDir::toNativeSeparators(path)));
}

INSTANTIATE_TEST_SUITE_P(
    Locales, KeyDatesPaper,
    ::testing::Values(PaperCase{"UnitedStatesLetter", kUs, QPageSize::Letter,
                                "/MediaBox [0 0 612.000000 792.000000]"},
                      PaperCase{"CanadaLetter", QLocale(QLocale::French, QLocale::Canada), QPageSize::Letter,
                                "/MediaBox [0 0 612.000000 792.000000]"},
                      PaperCase{"UnitedKingdomA4", QLocale(QLocale::English, QLocale::UnitedKingdom),
                                QPageSize::A4, "/MediaBox [0 0 595."},
                      PaperCase{"GermanyA4", QLocale(QLocale::German, QLocale::Germany), QPageSize::A4,
                                "/MediaBox [0 0 595."}),
    RowName());

// ---- Fitting the screen ----

struct ScreenCase
{
    const char* name;
    int width;
    int height;
    const char* scale;
};

class KeyDatesScreen : public ::testing::TestWithParam<ScreenCase>
{};

// Runs the current test again in a child process with one screen of that size at that scale, unless
// this process already is that child.
bool ranInAChildWithScreen(const ScreenCase& screen)
{
    if (qEnvironmentVariable("ORVELLA_TEST_SCREEN") == QLatin1String(screen.name))
        return false;
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screens.json"));
    WorkDir::writeBytes(config, QStringLiteral(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": %1,
        "height": %2, "logicalDpi": 96, "dpr": 1}]})")
                                    .arg(screen.width)
                                    .arg(screen.height)
                                    .toUtf8());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QLatin1String(screen.scale));
    environment.insert(QStringLiteral("ORVELLA_TEST_SCREEN"), QLatin1String(screen.name));
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2")
                     .arg(QLatin1String(test->test_suite_name()), QLatin1String(test->name()))});
    EXPECT_TRUE(child.waitForFinished(120'000));
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("1 test")) << output.toStdString();
    return true;
}

// The dialog stays on its screen at any scale: the list scrolls and every button stays in view.
TEST_P(KeyDatesScreen, TheDialogFitsAndItsButtonsStayInView)
{
    const ScreenCase& row = GetParam();
    if (ranInAChildWithScreen(row))
        return;
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(available.height(), qRound(row.height / qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()));

    KeyDatesDialog dialog(contextFor(kLastPeriod, CareSchedule::UK, kLastPeriod));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QApplication::processEvents();

    std::cout << row.name << ": the dialog is " << dialog.width() << " x " << dialog.height()
              << " logical pixels on a screen of " << available.width() << " x " << available.height()
              << "\n";
    // With the frame the platform gives it (the offscreen platform's is 2 pixels wide).
    const QRect frame = frameRect(&dialog);
    EXPECT_TRUE(available.contains(frame))
        << frame.width() << "x" << frame.height() << " on " << available.width() << "x" << available.height();
    for (const char* name : {"ExportButton", "PrintButton", "CloseButton", "ScheduleChoice", "IncludePast"}) {
        auto* control = child<QWidget>(dialog, name);
        EXPECT_TRUE(control->isVisible()) << name;
        const QRect inDialog(control->mapTo(&dialog, QPoint(0, 0)), control->size());
        EXPECT_TRUE(dialog.rect().contains(inDialog)) << name << " is cut off";
    }
    QTableWidget* list = listOf(dialog);
    if (available.height() < 700) {
        EXPECT_TRUE(list->verticalScrollBar()->isVisible()) << "the list scrolls";
    }
    EXPECT_GE(list->viewport()->height(), list->fontMetrics().height() * 4) << "room for a few dates";
}

INSTANTIATE_TEST_SUITE_P(Screens, KeyDatesScreen,
                         ::testing::Values(ScreenCase{"Laptop1366x768At150Percent", 1366, 768, "1.5"},
                                           ScreenCase{"FullHdAt200Percent", 1920, 1080, "2"},
                                           ScreenCase{"Laptop1366x768At100Percent", 1366, 768, "1"}),
                         RowName());

// ---- Through the main window ----

using KeyDatesWindowTest = GlanceWindowTest;

// The menu's list follows the last-period field and its basis, and changes nothing.
TEST_F(KeyDatesWindowTest, MenuOpensTheListForTheLastPeriodInTheField)
{
    writeContent(kLastPeriod);
    open();
    widget<QDateEdit>("D_LPDate")->setDate(kLastPeriod.addDays(7));
    const QByteArray before = dataFile();

    withModal<KeyDatesDialog>("KeyDates1", [&](KeyDatesDialog& dialog) {
        ASSERT_FALSE(dialog.dates().isEmpty());
        EXPECT_EQ(dialog.dates().front().first, QDate(2026, 2, 5)) << "4+0";
        EXPECT_TRUE(child<QLabel>(dialog, "KeyDatesIntro")
                        ->text()
                        .contains(QLocale::system().toString(QDate(2026, 10, 15), QLocale::LongFormat)));
        EXPECT_TRUE(listOf(dialog)->isVisible());
        // The C locale has no country: the general schedule.
        EXPECT_EQ(dialog.schedule(), CareSchedule::General);
    });
    EXPECT_EQ(dataFile(), before);
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// Her choice of schedule is kept with her saved date and is there again after a restart.
TEST_F(KeyDatesWindowTest, TheScheduleSheChoosesIsSavedWithTheDate)
{
    writeContent(kLastPeriod);
    open();
    withModal<KeyDatesDialog>("KeyDates1",
                              [&](KeyDatesDialog& dialog) { dialog.chooseSchedule(CareSchedule::UK); });
    EXPECT_TRUE(boxes.shown().isEmpty());
    const IniFile file(QStringLiteral("Data/Data.prd"));
    EXPECT_EQ(file.readString(QStringLiteral("LastPeriodDate"), QStringLiteral("Schedule"), {}),
              QStringLiteral("UK"));
    EXPECT_EQ(file.readString(QStringLiteral("LastPeriodDate"), QStringLiteral("Value"), {}),
              savedText(kLastPeriod));
    EXPECT_EQ(file.readString(QStringLiteral("LastPeriodDate"), QStringLiteral("ValueIsoDate"), {}),
              QStringLiteral("2026-01-01"));

    window.reset();
    open();
    withModal<KeyDatesDialog>("KeyDates1", [&](KeyDatesDialog& dialog) {
        EXPECT_EQ(dialog.schedule(), CareSchedule::UK);
        EXPECT_EQ(child<QComboBox>(dialog, "ScheduleChoice")->currentText(), QStringLiteral("UK"));
    });
}

// Clicks a button of the Key Dates dialog that opens a modal of its own, and runs `interact` on that.
template <typename Modal>
bool clickIntoModal(QDialog& dialog, const char* button, const std::function<void(Modal&)>& interact)
{
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* modal = qobject_cast<Modal*>(QApplication::activeModalWidget());
        if (!modal)
            return;
        seen = true;
        interact(*modal);
        if (modal->isVisible())
            modal->reject();
    });
    QTest::mouseClick(child<QPushButton>(dialog, button), Qt::LeftButton);
    return seen;
}

// Saves the calendar file through the Export button into `path`, made at `stamp`.
void exportThroughTheDialog(KeyDatesDialog& dialog, const QString& path, const QDateTime& stamp)
{
    dialog.setClock([stamp] { return stamp; });
    EXPECT_TRUE(clickIntoModal<QFileDialog>(dialog, "ExportButton", [&](QFileDialog& chooser) {
        EXPECT_EQ(chooser.acceptMode(), QFileDialog::AcceptSave);
        chooser.selectFile(path);
        // As the Save button does, once she has said yes to replacing a file that is there.
        chooser.QDialog::accept();
    }));
}

mode_t modeOf(const QString& path)
{
    struct stat status = {};
    EXPECT_EQ(stat(QFile::encodeName(path).constData(), &status), 0);
    return status.st_mode & 07777;
}

TEST_F(KeyDatesWindowTest, ExportSavesAPrivateCalendarThatReadsBackAsTheList)
{
    writeContent(kLastPeriod);
    open();
    const QString path = work.filePath(QStringLiteral("pregnancy"));
    QList<KeyDate> dates;

    withModal<KeyDatesDialog>("KeyDates1", [&](KeyDatesDialog& dialog) {
        dates = dialog.dates();
        // Cancelling the file dialog saves nothing.
        EXPECT_TRUE(clickIntoModal<QFileDialog>(dialog, "ExportButton",
                                                [](QFileDialog& chooser) { chooser.reject(); }));
        EXPECT_FALSE(child<QLabel>(dialog, "KeyDatesStatus")->isVisible());
        exportThroughTheDialog(dialog, path, QDateTime::currentDateTimeUtc());
        // It says where the file went.
        const auto* status = child<QLabel>(dialog, "KeyDatesStatus");
        EXPECT_TRUE(status->isVisible());
        EXPECT_TRUE(status->text().contains(QDir::toNativeSeparators(path + QStringLiteral(".ics"))))
            << status->text().toStdString();
    });
    EXPECT_TRUE(boxes.shown().isEmpty());
    ASSERT_FALSE(dates.isEmpty());

    // The file dialog adds the extension she left out.
    const QString saved = path + QStringLiteral(".ics");
    EXPECT_EQ(modeOf(saved), 0600u);
    const IcsComponent calendar = icsRead(WorkDir::readBytes(saved));
    EXPECT_EQ(calendar.name, QStringLiteral("VCALENDAR"));
    ASSERT_EQ(calendar.components.size(), dates.size());
    // The pregnancy's id is kept with her date from now on.
    const QString id = IniFile(QStringLiteral("Data/Data.prd"))
                           .readString(QStringLiteral("LastPeriodDate"), QStringLiteral("CalendarId"), {});
    ASSERT_EQ(id.size(), 26);
    QSet<QString> uids;
    for (qsizetype i = 0; i < dates.size(); ++i) {
        const IcsComponent& event = calendar.components[i];
        SCOPED_TRACE(dates[i].title.toStdString());
        EXPECT_EQ(event.name, QStringLiteral("VEVENT"));
        EXPECT_EQ(event.property("DTSTART")->parameters.value(QStringLiteral("VALUE")),
                  QStringLiteral("DATE"));
        EXPECT_EQ(QDate::fromString(event.property("DTSTART")->value, QStringLiteral("yyyyMMdd")),
                  dates[i].first);
        EXPECT_EQ(QDate::fromString(event.property("DTEND")->value, QStringLiteral("yyyyMMdd")),
                  dates[i].last.addDays(1));
        EXPECT_EQ(icsUnescapedText(event.property("SUMMARY")->value), dates[i].title);
        EXPECT_TRUE(icsUnescapedText(event.property("DESCRIPTION")->value).startsWith(dates[i].note));
        ASSERT_NE(event.property("DTSTAMP"), nullptr);
        EXPECT_TRUE(event.components.isEmpty()) << "no reminder unless she asks";
        uids.insert(event.property("UID")->value);
    }
    EXPECT_EQ(uids.size(), dates.size());
    EXPECT_TRUE(uids.contains(QStringLiteral("due-date-%1@orvella").arg(id)));
}

// Exported, re-dated, exported again: the second file names the same events, as later versions, at the
// new dates. A calendar that imports both keeps one set.
TEST_F(KeyDatesWindowTest, ARedatedPregnancyExportsTheSameEventsAgain)
{
    openAt(66);
    const QString firstPath = work.filePath(QStringLiteral("first.ics"));
    const QString secondPath = work.filePath(QStringLiteral("second.ics"));
    const QDateTime stamp(QDate(2026, 3, 10), QTime(9, 0), QTimeZone::utc());
    withModal<KeyDatesDialog>(
        "KeyDates1", [&](KeyDatesDialog& dialog) { exportThroughTheDialog(dialog, firstPath, stamp); });

    widget<QDateEdit>("D_LPDate")->setDate(lastPeriodField().addDays(-4));
    click("B_Refresh");
    withModal<KeyDatesDialog>("KeyDates1", [&](KeyDatesDialog& dialog) {
        exportThroughTheDialog(dialog, secondPath, stamp.addSecs(90));
    });
    ASSERT_TRUE(boxes.shown().isEmpty());

    const IcsComponent first = icsRead(WorkDir::readBytes(firstPath));
    const IcsComponent second = icsRead(WorkDir::readBytes(secondPath));
    QMap<QString, const IcsComponent*> before;
    for (const IcsComponent& event : first.components)
        before.insert(event.property("UID")->value, &event);
    ASSERT_FALSE(before.isEmpty());
    QSet<QString> seen;
    for (const IcsComponent& event : second.components) {
        const QString uid = event.property("UID")->value;
        seen.insert(uid);
        const IcsComponent* old = before.value(uid);
        ASSERT_NE(old, nullptr) << "a new event: " << uid.toStdString();
        EXPECT_EQ(event.property("SEQUENCE")->value.toInt(), old->property("SEQUENCE")->value.toInt() + 90);
        if (uid.startsWith(QStringLiteral("due-date"))) {
            EXPECT_EQ(
                QDate::fromString(old->property("DTSTART")->value, QStringLiteral("yyyyMMdd"))
                    .daysTo(QDate::fromString(event.property("DTSTART")->value, QStringLiteral("yyyyMMdd"))),
                -4);
        }
    }
    EXPECT_EQ(seen, QSet<QString>(before.keyBegin(), before.keyEnd()));
}

// Past dates are left out unless she asks for them, marked; a reminder only when she asks; overwriting
// a file keeps the mode she gave it.
TEST_F(KeyDatesWindowTest, ExportFollowsHerChoicesAndKeepsTheModeOfTheFileItReplaces)
{
    openAt(120); // 17+1: the first appointment and the dating scan are over
    const QString path = work.filePath(QStringLiteral("dates.ics"));
    WorkDir::writeBytes(path, "old");
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0640), 0);
    qsizetype listed = 0;
    withModal<KeyDatesDialog>("KeyDates1", [&](KeyDatesDialog& dialog) {
        listed = dialog.dates().size();
        exportThroughTheDialog(dialog, path, QDateTime::currentDateTimeUtc());
    });
    const IcsComponent leftOut = icsRead(WorkDir::readBytes(path));
    EXPECT_EQ(modeOf(path), 0640u);
    EXPECT_LT(leftOut.components.size(), listed);
    for (const IcsComponent& event : leftOut.components) {
        EXPECT_GE(QDate::fromString(event.property("DTEND")->value, QStringLiteral("yyyyMMdd")), kToday);
        EXPECT_TRUE(event.components.isEmpty());
    }

    withModal<KeyDatesDialog>("KeyDates1", [&](KeyDatesDialog& dialog) {
        child<QCheckBox>(dialog, "IncludePast")->click();
        child<QCheckBox>(dialog, "RemindDayBefore")->click();
        exportThroughTheDialog(dialog, path, QDateTime::currentDateTimeUtc());
    });
    const IcsComponent all = icsRead(WorkDir::readBytes(path));
    ASSERT_EQ(all.components.size(), listed);
    int past = 0;
    for (const IcsComponent& event : all.components) {
        const bool isPast =
            icsUnescapedText(event.property("SUMMARY")->value).endsWith(QStringLiteral(" (past)"));
        past += isPast ? 1 : 0;
        EXPECT_EQ(event.components.size(), isPast ? 0 : 1) << event.property("SUMMARY")->value.toStdString();
    }
    EXPECT_EQ(past, listed - leftOut.components.size());
    EXPECT_EQ(modeOf(path), 0640u);
}

// Print shows that it waits for the print service while it asks for the printers, and prints into the
// PDF the print dialog offers.
TEST_F(KeyDatesWindowTest, PrintShowsItsWaitAndWritesTheListIntoAPdf)
{
    writeContent(kLastPeriod);
    open();
    const QString path = work.filePath(QStringLiteral("key-dates.pdf"));
    QList<std::pair<bool, QString>> waits;

    withModal<KeyDatesDialog>("KeyDates1", [&](KeyDatesDialog& dialog) {
        QObject::connect(&dialog, &KeyDatesDialog::printServiceWait, [&](bool waiting) {
            const auto* status = child<QLabel>(dialog, "KeyDatesStatus");
            waits.append({waiting, status->isVisible() ? status->text() : QString()});
        });
        // A printer that prints into a file makes the print dialog offer that file.
        dialog.printer().setOutputFileName(path);
        EXPECT_TRUE(clickIntoModal<QPrintDialog>(dialog, "PrintButton", [&](QPrintDialog& print) {
            EXPECT_FALSE(QApplication::overrideCursor()) << "the wait is over once the dialog is up";
            print.accept();
        }));
    });
    EXPECT_TRUE(boxes.shown().isEmpty());
    ASSERT_EQ(waits.size(), 2);
    EXPECT_TRUE(waits[0].first);
    EXPECT_TRUE(waits[0].second.contains(QStringLiteral("print service"))) << waits[0].second.toStdString();
    EXPECT_FALSE(waits[1].first);

    const QByteArray pdf = WorkDir::readBytes(path);
    ASSERT_TRUE(pdf.startsWith("%PDF-")) << "no PDF at " << path.toStdString();
    EXPECT_EQ(modeOf(path), 0600u);
    EXPECT_GE(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 1);
    // The document's title names the due date: it is this list that was printed.
    EXPECT_TRUE(pdfHasTitle(pdf, QStringLiteral("Key dates, due 2026-10-08")));
}

// A state whose pregnancy ended in a birth, as the data file keeps it: the menu lists the check after
// the birth, and nothing of the pregnancy.
TEST_F(KeyDatesWindowTest, AfterABirthTheMenuListsTheCheckAfterIt)
{
    const QDate birth(2026, 3, 1);
    const QString text = savedText(QDate(2025, 6, 1));
    WorkDir::writeBytes(
        QStringLiteral("Data/Data.prd"),
        QStringLiteral("[LastPeriodDate]\r\nValue=%1\r\nValueAsWritten=%1\r\nValueIsoDate=2025-06-01\r\n"
                       "Outcome=Born\r\nOutcomeDate=2026-03-01\r\n")
            .arg(text)
            .toUtf8());
    open();
    withModal<KeyDatesDialog>("KeyDates1", [&](KeyDatesDialog& dialog) {
        ASSERT_EQ(dialog.dates().size(), 1);
        EXPECT_EQ(dialog.dates().front().id, QStringLiteral("postnatal-check"));
        EXPECT_EQ(dialog.dates().front().first, birth.addDays(42));
        EXPECT_TRUE(child<QPushButton>(dialog, "ExportButton")->isEnabled());
    });
}

} // namespace
} // namespace orvella::testing
