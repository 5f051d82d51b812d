#include "ui/DueDateDialog.h"

#include "GlanceWindowFixture.h"
#include "RowName.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

namespace orvella::testing {
namespace {

using orvella::testing::PrintTo;
using orvella::testing::RowName;

// The fields start on a last period of 1 January 2026; today is 10 March 2026 (day 69, week 10).
const QDate kLastPeriod(2026, 1, 1);
const QDate kWindowToday(2026, 3, 10);

QPushButton* standardButton(QDialog& dialog, QDialogButtonBox::StandardButton which)
{
    auto* box = dialog.findChild<QDialogButtonBox*>();
    EXPECT_NE(box, nullptr);
    return box ? box->button(which) : nullptr;
}

struct BasisCase
{
    const char* name;
    const char* radio;
    std::function<void(QDialog&)> enter;
    QDate lastPeriod;
    int week;
    const char* basisStart; // how the recorded basis begins; empty for none
};

void setDate(QDialog& dialog, const char* name, QDate date)
{
    child<QDateEdit>(dialog, name)->setDate(date);
}

void setValue(QDialog& dialog, const char* name, int value)
{
    child<QSpinBox>(dialog, name)->setValue(value);
}

// In the Due Date dialog: dated by a scan on 20 February 2026 at 8 weeks and `days` days, then OK.
void dateByScan(DueDateDialog& dialog, int days)
{
    child<QRadioButton>(dialog, "ScanBasis")->click();
    setDate(dialog, "ScanDate", {2026, 2, 20});
    setValue(dialog, "ScanWeeks", 8);
    setValue(dialog, "ScanDays", days);
    standardButton(dialog, QDialogButtonBox::Ok)->click();
}

class DueDateBasisTest : public GlanceWindowTest, public ::testing::WithParamInterface<BasisCase>
{};

TEST_P(DueDateBasisTest, OkSetsTheLastPeriodRecordsTheBasisAndRefreshes)
{
    const BasisCase& row = GetParam();
    writeContent(kLastPeriod);
    open();

    withModal<DueDateDialog>("DueDate1", [&](DueDateDialog& dialog) {
        QTest::mouseClick(child<QRadioButton>(dialog, row.radio), Qt::LeftButton, {}, QPoint(4, 4));
        ASSERT_TRUE(child<QRadioButton>(dialog, row.radio)->isChecked());
        row.enter(dialog);
        QPushButton* ok = standardButton(dialog, QDialogButtonBox::Ok);
        ASSERT_TRUE(ok && ok->isEnabled());
        QTest::mouseClick(ok, Qt::LeftButton);
    });

    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(lastPeriodField(), row.lastPeriod);
    EXPECT_EQ(weekShown(), row.week);
    EXPECT_TRUE(dataFile().contains(QStringLiteral("Value=%1\r\n").arg(savedText(row.lastPeriod)).toUtf8()));
    const QString basis = savedBasis();
    if (QByteArray(row.basisStart).isEmpty())
        EXPECT_TRUE(basis.isEmpty()) << basis.toStdString();
    else
        EXPECT_TRUE(basis.startsWith(QLatin1String(row.basisStart))) << basis.toStdString();
    // The summary's tooltip tells the basis, as a sentence of its own.
    EXPECT_EQ(summary()->toolTip().toLower(), basis.toLower());
    EXPECT_TRUE(summary()->plainText().contains(
        QLocale::system().toString(row.lastPeriod.addDays(280), QLocale::LongFormat)));
}

INSTANTIATE_TEST_SUITE_P(EveryBasis, DueDateBasisTest,
                         ::testing::Values(BasisCase{"UsualCycle",
                                                     "LastPeriodBasis",
                                                     [](QDialog& d) {
                                                         setDate(d, "LastPeriodDate", {2026, 1, 2});
                                                     },
                                                     {2026, 1, 2},
                                                     10,
                                                     ""},
                                           BasisCase{"ShortCycle",
                                                     "LastPeriodBasis",
                                                     [](QDialog& d) { setValue(d, "CycleLength", 21); },
                                                     {2025, 12, 25},
                                                     11,
                                                     "dated by last period of"},
                                           BasisCase{"Conception",
                                                     "ConceptionBasis",
                                                     [](QDialog& d) {
                                                         setDate(d, "ConceptionDate", {2026, 1, 22});
                                                     },
                                                     {2026, 1, 8},
                                                     9,
                                                     "dated by conception on"},
                                           BasisCase{"TransferDay3",
                                                     "TransferBasis",
                                                     [](QDialog& d) {
                                                         setDate(d, "TransferDate", {2026, 1, 20});
                                                         auto* age = child<QComboBox>(d, "EmbryoAge");
                                                         age->setCurrentIndex(age->findData(3));
                                                     },
                                                     {2026, 1, 3},
                                                     10,
                                                     "dated by day-3 embryo transfer on"},
                                           BasisCase{"Scan",
                                                     "ScanBasis",
                                                     [](QDialog& d) {
                                                         setDate(d, "ScanDate", {2026, 2, 20});
                                                         setValue(d, "ScanWeeks", 8);
                                                         setValue(d, "ScanDays", 2);
                                                     },
                                                     {2025, 12, 24},
                                                     11,
                                                     "dated by scan of"},
                                           BasisCase{"GivenDueDate",
                                                     "GivenDueDateBasis",
                                                     [](QDialog& d) {
                                                         setDate(d, "GivenDueDate", {2026, 10, 1});
                                                     },
                                                     {2025, 12, 25},
                                                     11,
                                                     "dated by the due date"}),
                         RowName());

class DueDateCancelTest : public GlanceWindowTest, public ::testing::WithParamInterface<bool>
{};

TEST_P(DueDateCancelTest, CancelAndEscChangeNothing)
{
    const bool escape = GetParam();
    writeContent(kLastPeriod);
    open();
    const QByteArray before = dataFile();

    withModal<DueDateDialog>("DueDate1", [&](DueDateDialog& dialog) {
        QTest::mouseClick(child<QRadioButton>(dialog, "ScanBasis"), Qt::LeftButton, {}, QPoint(4, 4));
        setValue(dialog, "ScanWeeks", 20);
        if (escape)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(standardButton(dialog, QDialogButtonBox::Cancel), Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
    });

    EXPECT_EQ(lastPeriodField(), kLastPeriod);
    EXPECT_EQ(dataFile(), before);
    EXPECT_TRUE(widget<QLineEdit>("E_Status")->text().isEmpty()) << "no refresh";
    EXPECT_TRUE(savedBasis().isEmpty());
    EXPECT_TRUE(boxes.shown().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Both, DueDateCancelTest, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "Esc" : "CancelButton"; });

// Every basis starts out agreeing with the fields, so OK alone keeps the last period; once a dating is
// confirmed, the dialog offers it again while the field still holds its result.
TEST_F(GlanceWindowTest, DueDateDialogStartsFromTheFieldsAndThenFromTheLastDating)
{
    writeContent(kLastPeriod);
    open();

    withModal<DueDateDialog>("DueDate1", [&](DueDateDialog& dialog) {
        EXPECT_TRUE(child<QRadioButton>(dialog, "LastPeriodBasis")->isChecked());
        EXPECT_EQ(child<QDateEdit>(dialog, "LastPeriodDate")->date(), kLastPeriod);
        EXPECT_EQ(child<QSpinBox>(dialog, "CycleLength")->value(), 28);
        EXPECT_EQ(child<QDateEdit>(dialog, "ConceptionDate")->date(), QDate(2026, 1, 15));
        EXPECT_EQ(child<QDateEdit>(dialog, "GivenDueDate")->date(), QDate(2026, 10, 8));
        EXPECT_EQ(child<QDateEdit>(dialog, "ScanDate")->date(), kToday);
        EXPECT_EQ(child<QSpinBox>(dialog, "ScanWeeks")->value(), 9);
        EXPECT_EQ(child<QSpinBox>(dialog, "ScanDays")->value(), 5);
        // Only the chosen basis's inputs take input.
        EXPECT_TRUE(child<QDateEdit>(dialog, "LastPeriodDate")->isEnabled());
        EXPECT_FALSE(child<QDateEdit>(dialog, "ScanDate")->isEnabled());
        EXPECT_FALSE(child<QLabel>(dialog, "Guidance")->text().isEmpty());
        // Days that give no last period the field can hold leave OK unavailable.
        child<QDateEdit>(dialog, "LastPeriodDate")->setDate(QDate(1899, 12, 30));
        child<QSpinBox>(dialog, "CycleLength")->setValue(20);
        EXPECT_FALSE(standardButton(dialog, QDialogButtonBox::Ok)->isEnabled());
        child<QSpinBox>(dialog, "CycleLength")->setValue(28);
        child<QDateEdit>(dialog, "LastPeriodDate")->setDate(kLastPeriod);
        EXPECT_TRUE(standardButton(dialog, QDialogButtonBox::Ok)->isEnabled());
        // Every basis, left as it was filled in, gives the same week-10 result.
        const QString result = child<QLabel>(dialog, "Result")->text();
        for (const char* radio : {"ConceptionBasis", "TransferBasis", "ScanBasis", "GivenDueDateBasis"}) {
            child<QRadioButton>(dialog, radio)->click();
            EXPECT_EQ(child<QLabel>(dialog, "Result")->text(), result) << radio;
        }
        EXPECT_TRUE(result.contains(QStringLiteral("9 weeks 5 days"))) << result.toStdString();
        standardButton(dialog, QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(lastPeriodField(), kLastPeriod);
    EXPECT_EQ(weekShown(), 10);

    withModal<DueDateDialog>("DueDate1", [](DueDateDialog& dialog) { dateByScan(dialog, 2); });
    withModal<DueDateDialog>("DueDate1", [&](DueDateDialog& dialog) {
        EXPECT_TRUE(child<QRadioButton>(dialog, "ScanBasis")->isChecked());
        EXPECT_EQ(child<QDateEdit>(dialog, "ScanDate")->date(), QDate(2026, 2, 20));
        EXPECT_EQ(child<QSpinBox>(dialog, "ScanWeeks")->value(), 8);
        EXPECT_EQ(child<QSpinBox>(dialog, "ScanDays")->value(), 2);
    });
}

// The basis is saved with the date by the refresh the dialog runs, and comes back with it.
TEST_F(GlanceWindowTest, TheBasisSurvivesARestart)
{
    writeContent(kLastPeriod);
    open();
    withModal<DueDateDialog>("DueDate1", [](DueDateDialog& dialog) { dateByScan(dialog, 2); });
    const QString basis = savedBasis();
    ASSERT_TRUE(basis.startsWith(QStringLiteral("dated by scan of"))) << basis.toStdString();

    window->close();
    window.reset();
    open();

    EXPECT_EQ(lastPeriodField(), QDate(2025, 12, 24));
    EXPECT_TRUE(summary()->toolTip().isEmpty()) << "nothing shown before the first refresh";
    click("B_Refresh");
    EXPECT_EQ(summary()->toolTip().toLower(), basis.toLower());
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// The basis belongs to the last period it gave: navigating and refreshing keep it, her own change of
// the field takes it away.
TEST_F(GlanceWindowTest, AHandChangeOfTheLastPeriodClearsTheBasis)
{
    writeContent(kLastPeriod);
    open();
    withModal<DueDateDialog>("DueDate1", [](DueDateDialog& dialog) { dateByScan(dialog, 0); });
    const QString basis = savedBasis();
    ASSERT_TRUE(basis.startsWith(QStringLiteral("dated by scan of"))) << basis.toStdString();

    click("B_NextW");
    click("B_Refresh");
    EXPECT_EQ(savedBasis(), basis);
    EXPECT_FALSE(summary()->toolTip().isEmpty());

    auto* field = widget<QDateEdit>("D_LPDate");
    field->setFocus();
    field->setCurrentSection(QDateTimeEdit::DaySection);
    QTest::keyClick(field, Qt::Key_Up);
    EXPECT_EQ(lastPeriodField(), QDate(2025, 12, 27));
    click("B_Refresh");
    EXPECT_TRUE(summary()->toolTip().isEmpty());
    EXPECT_TRUE(savedBasis().isEmpty());
}

// ---- What the dialog refuses ----

// Types `text` over a number box, as she would.
void typeNumber(QDialog& dialog, const char* name, const char* text)
{
    auto* box = child<QSpinBox>(dialog, name);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    if (*text == 0)
        QTest::keyClick(box, Qt::Key_Backspace);
    else
        QTest::keyClicks(box, QString::fromUtf8(text));
}

struct RefusalCase
{
    const char* name;
    const char* radio;
    std::function<void(QDialog&)> enter;
    const char* reasonLabel; // empty when the dating is taken
    const char* reason;
    const char* input = nullptr; // the input whose description carries the reason, when not a date
};

class DueDateRefusalTest : public GlanceWindowTest, public ::testing::WithParamInterface<RefusalCase>
{};

// Every refusal is shown inside the dialog, beside the basis it is about, and OK waits until it is fixed;
// the boundary itself is taken.
TEST_P(DueDateRefusalTest, ShowsTheReasonBesideTheFieldAndHoldsOk)
{
    const RefusalCase& row = GetParam();
    writeContent(kLastPeriod);
    open();
    const QByteArray before = dataFile();
    withModal<DueDateDialog>("DueDate1", [&](DueDateDialog& dialog) {
        child<QRadioButton>(dialog, row.radio)->click();
        row.enter(dialog);
        QPushButton* ok = standardButton(dialog, QDialogButtonBox::Ok);
        const bool refused = *row.reasonLabel != 0;
        EXPECT_EQ(ok->isEnabled(), !refused);
        for (const char* label :
             {"LastPeriodReason", "ConceptionReason", "TransferReason", "ScanReason", "GivenDueDateReason"}) {
            const QString shown = child<QLabel>(dialog, label)->text();
            if (refused && QByteArray(label) == row.reasonLabel)
                EXPECT_EQ(shown, QString::fromUtf8(row.reason));
            else
                EXPECT_TRUE(shown.isEmpty()) << label << ": " << shown.toStdString();
        }
        const QString result = child<QLabel>(dialog, "Result")->text();
        EXPECT_EQ(result.startsWith(QStringLiteral("No due date yet")), refused) << result.toStdString();
        if (refused && row.input) {
            EXPECT_EQ(child<QWidget>(dialog, row.input)->accessibleDescription(),
                      QString::fromUtf8(row.reason));
        }
        // Enter does not get past a refusal either.
        QTest::keyClick(&dialog, Qt::Key_Return);
        EXPECT_EQ(dialog.isVisible(), refused);
    });
    if (*row.reasonLabel != 0) {
        EXPECT_EQ(dataFile(), before);
        EXPECT_EQ(lastPeriodField(), kLastPeriod);
    }
    EXPECT_TRUE(boxes.shown().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, DueDateRefusalTest,
    ::testing::Values(
        RefusalCase{"CycleOf19", "LastPeriodBasis", [](QDialog& d) { typeNumber(d, "CycleLength", "19"); },
                    "LastPeriodReason", "A cycle is 20 to 45 days long.", "CycleLength"},
        RefusalCase{"CycleOf46", "LastPeriodBasis", [](QDialog& d) { typeNumber(d, "CycleLength", "46"); },
                    "LastPeriodReason", "A cycle is 20 to 45 days long.", "CycleLength"},
        RefusalCase{"CycleHalfTyped", "LastPeriodBasis", [](QDialog& d) { typeNumber(d, "CycleLength", ""); },
                    "LastPeriodReason", "Type the cycle length in days (20 to 45).", "CycleLength"},
        RefusalCase{"CycleOf45", "LastPeriodBasis", [](QDialog& d) { typeNumber(d, "CycleLength", "45"); },
                    "", ""},
        RefusalCase{"LastPeriodUnfinished", "LastPeriodBasis",
                    [](QDialog& d) {
                        auto* date = child<QDateEdit>(d, "LastPeriodDate");
                        date->setFocus();
                        QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier);
                        QTest::keyClicks(date, QStringLiteral("1 Jan 20"));
                    },
                    "LastPeriodReason", "Incomplete date: the year needs four digits.", "LastPeriodDate"},
        RefusalCase{
            "LastPeriodOnToday", "LastPeriodBasis",
            [](QDialog& d) { setDate(d, "LastPeriodDate", kWindowToday); }, "LastPeriodReason",
            "This puts the first day of the pregnancy on 10 Mar 2026, and today (10 Mar 2026) must come "
            "after it."},
        RefusalCase{
            "LongCycleMovesItPastToday", "LastPeriodBasis",
            [](QDialog& d) {
                setDate(d, "LastPeriodDate", {2026, 3, 1});
                typeNumber(d, "CycleLength", "45");
            },
            "LastPeriodReason",
            "This puts the first day of the pregnancy on 18 Mar 2026, and today (10 Mar 2026) must come "
            "after it."},
        RefusalCase{"LastPeriodAt44Weeks6Days", "LastPeriodBasis",
                    [](QDialog& d) { setDate(d, "LastPeriodDate", kWindowToday.addDays(-314)); }, "", ""},
        RefusalCase{
            "LastPeriodAt45Weeks", "LastPeriodBasis",
            [](QDialog& d) { setDate(d, "LastPeriodDate", kWindowToday.addDays(-315)); }, "LastPeriodReason",
            "This puts today (10 Mar 2026) at 45 weeks 0 days, past 44 weeks 6 days: check the year."},
        RefusalCase{"ConceptionTomorrow", "ConceptionBasis",
                    [](QDialog& d) { setDate(d, "ConceptionDate", kWindowToday.addDays(1)); },
                    "ConceptionReason", "A conception date cannot be after today (10 Mar 2026)."},
        RefusalCase{"TransferTomorrow", "TransferBasis",
                    [](QDialog& d) { setDate(d, "TransferDate", kWindowToday.addDays(1)); }, "TransferReason",
                    "A transfer date cannot be after today (10 Mar 2026)."},
        RefusalCase{"ScanTomorrow", "ScanBasis",
                    [](QDialog& d) { setDate(d, "ScanDate", kWindowToday.addDays(1)); }, "ScanReason",
                    "A scan date cannot be after today (10 Mar 2026)."},
        RefusalCase{"ScanToday", "ScanBasis", [](QDialog& d) { setDate(d, "ScanDate", kWindowToday); }, "",
                    ""},
        RefusalCase{"ScanAt0Weeks0Days", "ScanBasis",
                    [](QDialog& d) {
                        typeNumber(d, "ScanWeeks", "0");
                        typeNumber(d, "ScanDays", "0");
                    },
                    "ScanReason", "A scan dates a pregnancy from 4 weeks 0 days on.", "ScanWeeks"},
        RefusalCase{"ScanAt4Weeks0Days", "ScanBasis",
                    [](QDialog& d) {
                        setDate(d, "ScanDate", {2026, 2, 1});
                        typeNumber(d, "ScanWeeks", "4");
                        typeNumber(d, "ScanDays", "0");
                    },
                    "", ""},
        RefusalCase{"ScanAt45Weeks", "ScanBasis", [](QDialog& d) { typeNumber(d, "ScanWeeks", "45"); },
                    "ScanReason", "An age at a scan is 0 to 44 weeks and 0 to 6 days.", "ScanWeeks"},
        RefusalCase{"ScanAt7Days", "ScanBasis", [](QDialog& d) { typeNumber(d, "ScanDays", "7"); },
                    "ScanReason", "An age at a scan is 0 to 44 weeks and 0 to 6 days.", "ScanDays"},
        RefusalCase{"ScanWeeksHalfTyped", "ScanBasis", [](QDialog& d) { typeNumber(d, "ScanWeeks", ""); },
                    "ScanReason", "Type the weeks at the scan (0 to 44).", "ScanWeeks"},
        RefusalCase{"DueDate279DaysAhead", "GivenDueDateBasis",
                    [](QDialog& d) { setDate(d, "GivenDueDate", kWindowToday.addDays(279)); }, "", ""},
        // 280 days ahead is a last period of today, which the week view cannot count from.
        RefusalCase{
            "DueDate280DaysAhead", "GivenDueDateBasis",
            [](QDialog& d) { setDate(d, "GivenDueDate", kWindowToday.addDays(280)); }, "GivenDueDateReason",
            "This puts the first day of the pregnancy on 10 Mar 2026, and today (10 Mar 2026) must come "
            "after it."},
        RefusalCase{"DueDate281DaysAhead", "GivenDueDateBasis",
                    [](QDialog& d) { setDate(d, "GivenDueDate", kWindowToday.addDays(281)); },
                    "GivenDueDateReason",
                    "A due date is at most 280 days after today (10 Mar 2026): that is 15 Dec 2026."},
        RefusalCase{
            "DueDateWithLastYearsYear", "GivenDueDateBasis",
            [](QDialog& d) {
                setDate(d, "GivenDueDate", {2025, 9, 1});
            },
            "GivenDueDateReason",
            "This puts today (10 Mar 2026) at 67 weeks 1 day, past 44 weeks 6 days: check the year."}),
    RowName());

// What a screen reader and a keyboard user meet in the dialog.
TEST_F(GlanceWindowTest, DueDateDialogIsReadyForTheKeyboardAndScreenReaders)
{
    writeContent(kLastPeriod);
    open();
    withModal<DueDateDialog>("DueDate1", [&](DueDateDialog& dialog) {
        // She starts on the dating she has; Enter is OK.
        EXPECT_EQ(dialog.focusWidget(), child<QRadioButton>(dialog, "LastPeriodBasis"));
        EXPECT_TRUE(standardButton(dialog, QDialogButtonBox::Ok)->isDefault());
        EXPECT_FALSE(standardButton(dialog, QDialogButtonBox::Cancel)->isDefault());
        EXPECT_EQ(child<QComboBox>(dialog, "EmbryoAge")->accessibleName(), QStringLiteral("Embryo age"));
        // The result reaches the input she is in, as its description, whenever it changes.
        auto* cycle = child<QSpinBox>(dialog, "CycleLength");
        EXPECT_TRUE(cycle->accessibleDescription().startsWith(QStringLiteral("Due date: ")))
            << cycle->accessibleDescription().toStdString();
        typeNumber(dialog, "CycleLength", "35");
        EXPECT_TRUE(cycle->accessibleDescription().contains(
            QLocale::system().toString(kLastPeriod.addDays(7 + 280), QLocale::LongFormat)));
        // The guidance follows the dating.
        child<QRadioButton>(dialog, "TransferBasis")->click();
        EXPECT_TRUE(
            child<QLabel>(dialog, "Guidance")
                ->text()
                .contains(QStringLiteral("the transfer date is the dating to keep, even when a later scan")));
        child<QRadioButton>(dialog, "ScanBasis")->click();
        child<QSpinBox>(dialog, "ScanWeeks")->setValue(24);
        EXPECT_TRUE(child<QLabel>(dialog, "Guidance")
                        ->text()
                        .startsWith(QStringLiteral("A scan at 24 weeks or later dates a pregnancy poorly")));
    });
}

} // namespace
} // namespace orvella::testing
