// The main window's date commands: a refresh refused for a date field that holds no whole date, F5 and
// Enter, Back to Today, and what the last-period field says when another dating gave it.

#include "GlanceWindowFixture.h"
#include "RowName.h"
#include "core/Dating.h"
#include "ui/DateEdit.h"
#include "ui/DueDateDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace orvella::testing {
namespace {

using orvella::testing::PrintTo;
using orvella::testing::RowName;

const QDate kLastPeriod(2026, 1, 1);

class MainDatesTest : public GlanceWindowTest
{
public:
    using GlanceWindowTest::click;
    using GlanceWindowTest::widget;

protected:
    void openActive()
    {
        open();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Types `keys` over the whole field, as she would after Ctrl+A.
    void typeOver(const char* fieldName, const char* keys)
    {
        auto* field = widget<DateEdit>(fieldName);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, QString::fromUtf8(keys));
    }
};

struct UnfinishedCase
{
    const char* name;
    const char* field;
    const char* caption;
    std::function<void(MainDatesTest&)> command;
};

class UnfinishedDateTest : public MainDatesTest, public ::testing::WithParamInterface<UnfinishedCase>
{};

// Nothing is saved or shown from a date she has not finished typing: the refresh says which field, and
// what is wrong with it, and leaves her saved date and the field as they were.
TEST_P(UnfinishedDateTest, RefreshRefusesNamingTheField)
{
    const UnfinishedCase& row = GetParam();
    writeContent(kLastPeriod);
    openActive();
    typeOver(row.field, "7 Oct 20");
    const QByteArray before = dataFile();

    row.command(*this);

    expectOneErrorBox(
        boxes, QStringLiteral("Error"),
        QStringLiteral("%1 holds no whole date: the year needs four digits. Finish typing it, or "
                       "pick a day from its calendar (F4).")
            .arg(QLatin1String(row.caption)));
    EXPECT_EQ(dataFile(), before);
    EXPECT_TRUE(widget<QLineEdit>("E_Status")->text().isEmpty());
    EXPECT_EQ(widget<DateEdit>(row.field)->text(), QStringLiteral("7 Oct 20"));
    EXPECT_EQ(widget<DateEdit>("D_LPDate")->date(), kLastPeriod);
    EXPECT_EQ(widget<DateEdit>("D_Today")->date(), kToday);
}

INSTANTIATE_TEST_SUITE_P(
    EveryWayToRefresh, UnfinishedDateTest,
    ::testing::Values(UnfinishedCase{"LastPeriodRefreshButton", "D_LPDate", "Date of Last Period",
                                     [](MainDatesTest& test) { test.click("B_Refresh"); }},
                      UnfinishedCase{"LastPeriodEnter", "D_LPDate", "Date of Last Period",
                                     [](MainDatesTest& test) {
                                         QTest::keyClick(test.widget<DateEdit>("D_LPDate"), Qt::Key_Return);
                                     }},
                      UnfinishedCase{"TodayF5", "D_Today", "Today",
                                     [](MainDatesTest& test) {
                                         QTest::keyClick(test.widget<DateEdit>("D_Today"), Qt::Key_F5);
                                     }},
                      UnfinishedCase{"TodayNextWeek", "D_Today", "Today",
                                     [](MainDatesTest& test) { test.click("B_NextW"); }},
                      UnfinishedCase{
                          "LastPeriodBackToToday", "D_LPDate", "Date of Last Period",
                          [](MainDatesTest& test) { test.widget<QAction>("BackToToday1")->trigger(); }}),
    RowName());

struct RefreshKeyCase
{
    const char* name;
    const char* focus; // the control with focus when the key is pressed
    Qt::Key key;
};

class RefreshKeyTest : public MainDatesTest, public ::testing::WithParamInterface<RefreshKeyCase>
{};

TEST_P(RefreshKeyTest, RefreshesTheWeek)
{
    writeContent(kLastPeriod);
    openActive();
    auto* focus = widget<QWidget>(GetParam().focus);
    focus->setFocus();
    QTest::keyClick(focus, GetParam().key);
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(weekShown(), 10);
}

INSTANTIATE_TEST_SUITE_P(Keys, RefreshKeyTest,
                         ::testing::Values(RefreshKeyCase{"F5InTheStatusLine", "E_Status", Qt::Key_F5},
                                           RefreshKeyCase{"F5InTheLastPeriod", "D_LPDate", Qt::Key_F5},
                                           RefreshKeyCase{"EnterInTheLastPeriod", "D_LPDate", Qt::Key_Return},
                                           RefreshKeyCase{"EnterInToday", "D_Today", Qt::Key_Enter}),
                         RowName());

TEST_F(MainDatesTest, BackToTodayReturnsToTheCalendarsTodayAndRefreshes)
{
    openAt(66);
    click("B_NextW");
    click("B_NextM");
    ASSERT_EQ(widget<DateEdit>("D_Today")->date(), kToday.addDays(37));
    widget<QAction>("BackToToday1")->trigger();
    EXPECT_EQ(widget<DateEdit>("D_Today")->date(), kToday);
    EXPECT_EQ(weekShown(), 10);
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// Back to Today sets the today field even when it holds the calendar's today already: what she left
// unfinished there goes, and the week shows.
TEST_F(MainDatesTest, BackToTodayReplacesAnUnfinishedToday)
{
    writeContent(kLastPeriod);
    openActive();
    typeOver("D_Today", "7 Oct 20");
    widget<QAction>("BackToToday1")->trigger();
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_TRUE(widget<DateEdit>("D_Today")->holdsWholeDate());
    EXPECT_EQ(widget<DateEdit>("D_Today")->text(), QStringLiteral("10 Mar 2026"));
    EXPECT_EQ(weekShown(), 10);
}

// ---- The last-period field after another dating ----

struct NoteCase
{
    const char* name;
    const char* radio;
    std::function<void(QDialog&)> enter;
    const char* note;
};

class LastPeriodNoteTest : public MainDatesTest, public ::testing::WithParamInterface<NoteCase>
{};

// The field holds a day she may never have had: its tooltip and description say what it was worked out
// from, and go when she changes it by hand.
TEST_P(LastPeriodNoteTest, SaysWhatTheDateWasWorkedOutFrom)
{
    const NoteCase& row = GetParam();
    writeContent(kLastPeriod);
    open();
    withModal<DueDateDialog>("DueDate1", [&](DueDateDialog& dialog) {
        child<QRadioButton>(dialog, row.radio)->click();
        row.enter(dialog);
        child<QDialogButtonBox>(dialog, "")->button(QDialogButtonBox::Ok)->click();
    });
    auto* field = widget<DateEdit>("D_LPDate");
    EXPECT_EQ(field->toolTip(), QString::fromUtf8(row.note));
    EXPECT_EQ(field->accessibleDescription(), QString::fromUtf8(row.note));

    // After a restart the basis kept with the date says it.
    const QString basis = savedBasis();
    window.reset();
    open();
    field = widget<DateEdit>("D_LPDate");
    ASSERT_FALSE(basis.isEmpty());
    EXPECT_EQ(field->toolTip().toLower(), basis.toLower());
    EXPECT_TRUE(field->toolTip().front().isUpper());

    field->setFocus();
    field->setCurrentSection(QDateTimeEdit::DaySection);
    QTest::keyClick(field, Qt::Key_Up);
    EXPECT_TRUE(field->toolTip().isEmpty());
    EXPECT_TRUE(field->accessibleDescription().isEmpty());
}

void setDate(QDialog& dialog, const char* name, QDate date)
{
    child<QDateEdit>(dialog, name)->setDate(date);
}

INSTANTIATE_TEST_SUITE_P(
    EveryOtherDating, LastPeriodNoteTest,
    ::testing::Values(NoteCase{"Cycle", "LastPeriodBasis",
                               [](QDialog& d) { child<QSpinBox>(d, "CycleLength")->setValue(35); },
                               "adjusted for a 35-day cycle; first day of your period: 1 Jan 2026"},
                      NoteCase{"Conception", "ConceptionBasis",
                               [](QDialog& d) {
                                   setDate(d, "ConceptionDate", {2026, 1, 20});
                               },
                               "counted from conception on 20 Jan 2026, not from a period"},
                      NoteCase{"Transfer", "TransferBasis",
                               [](QDialog& d) {
                                   setDate(d, "TransferDate", {2026, 1, 20});
                                   auto* age = child<QComboBox>(d, "EmbryoAge");
                                   age->setCurrentIndex(age->findData(3));
                               },
                               "counted from a day-3 embryo transfer on 20 Jan 2026, not from a period"},
                      NoteCase{"Scan", "ScanBasis",
                               [](QDialog& d) {
                                   setDate(d, "ScanDate", {2026, 2, 20});
                                   child<QSpinBox>(d, "ScanWeeks")->setValue(8);
                                   child<QSpinBox>(d, "ScanDays")->setValue(2);
                               },
                               "counted from a scan on 20 Feb 2026 at 8 weeks 2 days, not from a period"},
                      NoteCase{"GivenDueDate", "GivenDueDateBasis",
                               [](QDialog& d) {
                                   setDate(d, "GivenDueDate", {2026, 10, 1});
                               },
                               "counted back 280 days from the due date 1 Oct 2026, not from a period"}),
    RowName());

} // namespace
} // namespace orvella::testing
