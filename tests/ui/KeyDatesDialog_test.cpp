#include "ui/KeyDatesDialog.h"

#include "GlanceWindowFixture.h"
#include "IcsReader.h"
#include "ui/DueDateDialog.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <gtest/gtest.h>

namespace orvella::testing {
namespace {

const QDate kLastPeriod(2026, 1, 1);
const QLocale kUs(QLocale::English, QLocale::UnitedStates);

// The key dates of a pregnancy with a last period of 1 January 2026, counted by hand on a calendar.
struct ExpectedKeyDate
{
    const char* title;
    QDate first;
    QDate last;
    const char* when;
    const char* weeks;
};

const std::vector<ExpectedKeyDate> kExpected{
    {"Dating scan", {2026, 3, 12}, {2026, 4, 8}, "Thu, Mar 12, 2026\nto Wed, Apr 8, 2026", "10+0 to 13+6"},
    {"Combined screening",
     {2026, 3, 21},
     {2026, 4, 10},
     "Sat, Mar 21, 2026\nto Fri, Apr 10, 2026",
     "11+2 to 14+1"},
    {"Second trimester begins", {2026, 4, 9}, {2026, 4, 9}, "Thu, Apr 9, 2026", "14+0"},
    {"Whooping cough vaccine (UK)",
     {2026, 4, 23},
     {2026, 8, 13},
     "Thu, Apr 23, 2026\nto Thu, Aug 13, 2026",
     "16+0 to 32+0"},
    {"Mid-pregnancy scan",
     {2026, 5, 7},
     {2026, 5, 27},
     "Thu, May 7, 2026\nto Wed, May 27, 2026",
     "18+0 to 20+6"},
    {"Glucose screening",
     {2026, 6, 18},
     {2026, 7, 16},
     "Thu, Jun 18, 2026\nto Thu, Jul 16, 2026",
     "24+0 to 28+0"},
    {"Whooping cough vaccine (US)",
     {2026, 7, 9},
     {2026, 9, 10},
     "Thu, Jul 9, 2026\nto Thu, Sep 10, 2026",
     "27+0 to 36+0"},
    {"Third trimester begins", {2026, 7, 16}, {2026, 7, 16}, "Thu, Jul 16, 2026", "28+0"},
    {"RSV vaccine (UK)", {2026, 7, 16}, {2026, 7, 16}, "Thu, Jul 16, 2026", "28+0"},
    {"RSV vaccine (US)",
     {2026, 8, 13},
     {2026, 9, 16},
     "Thu, Aug 13, 2026\nto Wed, Sep 16, 2026",
     "32+0 to 36+6"},
    {"Group B strep swab (where offered)",
     {2026, 9, 10},
     {2026, 9, 23},
     "Thu, Sep 10, 2026\nto Wed, Sep 23, 2026",
     "36+0 to 37+6"},
    {"Term", {2026, 9, 17}, {2026, 9, 17}, "Thu, Sep 17, 2026", "37+0"},
    {"Due window", {2026, 9, 17}, {2026, 10, 22}, "Thu, Sep 17, 2026\nto Thu, Oct 22, 2026", "37+0 to 42+0"},
    {"Due date", {2026, 10, 8}, {2026, 10, 8}, "Thu, Oct 8, 2026", "40+0"},
    {"41 weeks: induction discussed", {2026, 10, 15}, {2026, 10, 15}, "Thu, Oct 15, 2026", "41+0"},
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

TEST(KeyDatesList, ShowsEveryDateOfOnePregnancyWithItsWeeksAndItsLine)
{
    const KeyDatesDialog dialog(kLastPeriod, QStringLiteral("dated by scan of Monday, March 2, 2026"), kUs);
    QTextTable* table = firstTable(*dialog.document());
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rows(), static_cast<int>(kExpected.size()) + 1);
    EXPECT_EQ(cellText(table, 0, 0), QStringLiteral("When"));
    for (std::size_t i = 0; i < kExpected.size(); ++i) {
        const ExpectedKeyDate& expected = kExpected[i];
        const int row = static_cast<int>(i) + 1;
        SCOPED_TRACE(expected.title);
        EXPECT_EQ(dialog.dates()[row - 1].first, expected.first);
        EXPECT_EQ(dialog.dates()[row - 1].last, expected.last);
        EXPECT_EQ(cellText(table, row, 0), QLatin1String(expected.when));
        EXPECT_EQ(cellText(table, row, 1), QLatin1String(expected.weeks));
        const QStringList what = cellText(table, row, 2).split(u'\n');
        ASSERT_EQ(what.size(), 2);
        EXPECT_EQ(what[0], QLatin1String(expected.title));
        EXPECT_TRUE(what[1].contains(QStringLiteral("usually"))) << what[1].toStdString();
    }
    const QString text = dialog.document()->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("Due date: Thursday, October 8, 2026")));
    EXPECT_TRUE(text.contains(QStringLiteral("dated by scan of Monday, March 2, 2026")));
    EXPECT_TRUE(
        text.contains(QStringLiteral("Your midwife or doctor will tell you what is offered where you live")));
    EXPECT_TRUE(text.contains(notMedicalAdviceNote()));
}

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
        EXPECT_EQ(dialog.dates().front().first, QDate(2026, 3, 19));
        EXPECT_TRUE(dialog.document()->toPlainText().contains(
            QLocale::system().toString(QDate(2026, 10, 15), QLocale::LongFormat)));
        EXPECT_TRUE(child<QWidget>(dialog, "KeyDatesList")->isVisible());
    });
    EXPECT_EQ(dataFile(), before);
    EXPECT_TRUE(boxes.shown().isEmpty());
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

TEST_F(KeyDatesWindowTest, ExportSavesACalendarThatReadsBackAsTheList)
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
        EXPECT_TRUE(clickIntoModal<QFileDialog>(dialog, "ExportButton", [&](QFileDialog& chooser) {
            EXPECT_EQ(chooser.acceptMode(), QFileDialog::AcceptSave);
            chooser.selectFile(path);
            static_cast<QDialog&>(chooser).accept(); // as the Save button does
        }));
    });
    EXPECT_TRUE(boxes.shown().isEmpty());
    ASSERT_FALSE(dates.isEmpty());

    // The file dialog adds the extension she left out.
    const QByteArray ics = WorkDir::readBytes(path + QStringLiteral(".ics"));
    ASSERT_FALSE(ics.isEmpty());
    const IcsComponent calendar = icsRead(ics);
    EXPECT_EQ(calendar.name, QStringLiteral("VCALENDAR"));
    ASSERT_EQ(calendar.components.size(), dates.size());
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
        uids.insert(event.property("UID")->value);
    }
    EXPECT_EQ(uids.size(), dates.size());
    EXPECT_TRUE(uids.contains(QStringLiteral("due-date-20260101@orvella")));
}

TEST_F(KeyDatesWindowTest, PrintWritesTheListIntoAPdf)
{
    writeContent(kLastPeriod);
    open();
    const QString path = work.filePath(QStringLiteral("key-dates.pdf"));

    withModal<KeyDatesDialog>("KeyDates1", [&](KeyDatesDialog& dialog) {
        // A printer that prints into a file makes the print dialog offer that file.
        dialog.printer().setOutputFileName(path);
        EXPECT_TRUE(
            clickIntoModal<QPrintDialog>(dialog, "PrintButton", [](QPrintDialog& print) { print.accept(); }));
    });
    EXPECT_TRUE(boxes.shown().isEmpty());

    const QByteArray pdf = WorkDir::readBytes(path);
    ASSERT_TRUE(pdf.startsWith("%PDF-")) << "no PDF at " << path.toStdString();
    EXPECT_GE(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 1);
    // The document's title names the due date: it is this list that was printed.
    const QString title = QStringLiteral("Key dates, due %1").arg(QDate(2026, 10, 8).toString(Qt::ISODate));
    QByteArray utf16(reinterpret_cast<const char*>(title.utf16()), title.size() * 2);
    for (qsizetype i = 0; i + 1 < utf16.size(); i += 2)
        std::swap(utf16[i], utf16[i + 1]); // big-endian, as PDF text strings are
    EXPECT_TRUE(pdf.contains(utf16) || pdf.contains(title.toLatin1())) << "the title is not in the PDF";
}

} // namespace
} // namespace orvella::testing
