#include "GlanceWindowFixture.h"
#include "RowName.h"
#include "core/Pregnancy.h"
#include "ui/DueDateDialog.h"
#include "ui/PregnancyEndedDialog.h"

#include <QDialogButtonBox>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <ostream>

namespace orvella::testing {
namespace {

using orvella::testing::PrintTo;
using orvella::testing::RowName;

// The last period of every case: week 10 on the window's today.
constexpr int kDaysSinceLastPeriod = 66;

// The texts for after the pregnancy, each marked so that the tooltip shows where it came from. The
// warning signs carry a bold warning; a plain text holds something that looks like markup.
const QByteArray kAfterSections =
    "[AfterTheBirth]\r\n"
    "WarningSigns={\\rtf1\\ansi Signs intro. {\\b Call at once for heavy bleeding.}}\r\n"
    "Feelings=Feelings text.\r\n"
    "Checkup=Checkup text with <b>no markup</b>.\r\n"
    "[PregnancyEnded]\r\n"
    "Support={\\rtf1\\ansi Support text. {\\b Call at once for severe pain.}}\r\n"
    "Organisations=Organisations text.\r\n";

QString longDate(QDate date)
{
    return QLocale::system().toString(date, QLocale::LongFormat);
}

// Pixels of a clear red, such as the summary's call to the maternity unit is drawn in.
int redPixels(QWidget* widget)
{
    const QImage image = widget->grab().toImage();
    int red = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            red += c.red() > 120 && c.green() < 80 && c.blue() < 80 ? 1 : 0;
        }
    }
    return red;
}

// Whether any character of `text` in the rich text `html` is bold, read back by Qt's own HTML reader.
bool isBoldIn(const QString& html, const QString& text)
{
    QTextDocument document;
    document.setHtml(html);
    const QTextCursor found = document.find(text);
    if (found.isNull())
        return false;
    QTextCursor inside(found);
    inside.setPosition(found.selectionStart() + 1);
    return inside.charFormat().fontWeight() >= QFont::DemiBold;
}

QString plainOf(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

enum class Close
{
    Ok,
    Cancel,
    Escape
};

class PregnancyEndedTest : public GlanceWindowTest
{
protected:
    static QDate lastPeriod() { return kToday.addDays(-kDaysSinceLastPeriod); }

    // Opens the window on week 10 with the texts for after the pregnancy, and refreshes once.
    void openWithContent()
    {
        writeContent(lastPeriod());
        WorkDir::writeBytes(QStringLiteral("Data/Data.prd"), dataFile() + kAfterSections);
        open();
        click("B_Refresh");
        ASSERT_EQ(weekShown(), 10);
    }

    // Chooses `radio` in File > Pregnancy Ended..., sets the date unless none is given, and closes the
    // dialog as told.
    void tell(const char* radio, QDate day, Close how = Close::Ok)
    {
        withModal<PregnancyEndedDialog>("PregnancyEnded1", [&](PregnancyEndedDialog& dialog) {
            QTest::mouseClick(child<QRadioButton>(dialog, radio), Qt::LeftButton, {}, QPoint(4, 4));
            if (day.isValid())
                child<QDateEdit>(dialog, "D_EndDate")->setDate(day);
            switch (how) {
            case Close::Ok:
                ASSERT_TRUE(child<QPushButton>(dialog, "B_OK")->isEnabled());
                QTest::mouseClick(child<QPushButton>(dialog, "B_OK"), Qt::LeftButton);
                break;
            case Close::Cancel:
                QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel),
                                  Qt::LeftButton);
                break;
            case Close::Escape:
                QTest::keyClick(&dialog, Qt::Key_Escape);
                break;
            }
            EXPECT_FALSE(dialog.isVisible());
        });
    }

    static QString savedEntry(const char* key)
    {
        return IniFile(QStringLiteral("Data/Data.prd"))
            .readString(QStringLiteral("LastPeriodDate"), QLatin1String(key), QStringLiteral("<none>"));
    }

    QString statusTip() { return widget<QLineEdit>("E_Status")->toolTip(); }
};

// ---- The menu item and the dialog ----

TEST_F(PregnancyEndedTest, TheDialogAsksNothingMoreAndStartsReadyForTheKeyboard)
{
    openWithContent();
    withModal<PregnancyEndedDialog>("PregnancyEnded1", [&](PregnancyEndedDialog& dialog) {
        EXPECT_EQ(dialog.objectName(), QStringLiteral("F_Ended"));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Pregnancy Ended"));
        EXPECT_EQ(dialog.parentWidget(), window.get());
        QStringList choices;
        for (const char* name : {"RB_Born", "RB_Ended", "RB_Forget"}) {
            auto* radio = child<QRadioButton>(dialog, name);
            choices << radio->text().remove(u'&');
            EXPECT_FALSE(radio->isChecked()) << name << ": nothing is chosen for her";
        }
        EXPECT_EQ(choices,
                  (QStringList{QStringLiteral("My baby was born"), QStringLiteral("My pregnancy has ended"),
                               QStringLiteral("Forget my dates")}));
        // The only inputs are the three choices and one date.
        EXPECT_EQ(dialog.findChildren<QRadioButton*>().size(), 3);
        EXPECT_EQ(dialog.findChildren<QDateEdit*>().size(), 1);

        auto* date = child<QDateEdit>(dialog, "D_EndDate");
        EXPECT_EQ(date->date(), kToday);
        EXPECT_EQ(child<QLabel>(dialog, "L_EndDate")->buddy(), date);
        auto* ok = child<QPushButton>(dialog, "B_OK");
        EXPECT_TRUE(ok->isDefault());
        EXPECT_FALSE(ok->isEnabled()) << "nothing chosen yet";
        EXPECT_EQ(dialog.focusWidget(), child<QRadioButton>(dialog, "RB_Born"));

        // Each choice and the date have an access key of their own.
        QList<QKeySequence> keys;
        for (const char* name : {"RB_Born", "RB_Ended", "RB_Forget"})
            keys << child<QRadioButton>(dialog, name)->shortcut();
        keys << QKeySequence::mnemonic(child<QLabel>(dialog, "L_EndDate")->text());
        for (qsizetype i = 0; i < keys.size(); ++i) {
            EXPECT_FALSE(keys[i].isEmpty()) << i;
            EXPECT_EQ(keys.count(keys[i]), 1) << keys[i].toString().toStdString();
        }

        // The keyboard alone chooses: Space on the first choice, then Enter for OK.
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Space);
        EXPECT_TRUE(child<QRadioButton>(dialog, "RB_Born")->isChecked());
        EXPECT_TRUE(ok->isEnabled());
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(summary()->plainText().split(u'\n').first(), QStringLiteral("Born on ") + longDate(kToday));
    EXPECT_TRUE(boxes.shown().isEmpty());
}

struct DayCase
{
    const char* name;
    int daysFromToday;
    const char* reason; // empty when the day is taken
};

class EndDateTest : public PregnancyEndedTest, public ::testing::WithParamInterface<DayCase>
{};

TEST_P(EndDateTest, ADayOutsideLastPeriodToTodayIsRefusedBesideTheField)
{
    const DayCase& row = GetParam();
    openWithContent();
    const QByteArray before = dataFile();
    const QString lastPeriodText = widget<QDateEdit>("D_LPDate")->text();
    withModal<PregnancyEndedDialog>("PregnancyEnded1", [&](PregnancyEndedDialog& dialog) {
        auto* date = child<QDateEdit>(dialog, "D_EndDate");
        auto* problem = child<QLabel>(dialog, "L_DateProblem");
        auto* ok = child<QPushButton>(dialog, "B_OK");
        // The last period as its field shows it.
        const QString reason = QString::fromUtf8(row.reason).replace(QStringLiteral("%lp"), lastPeriodText);
        for (const char* radio : {"RB_Born", "RB_Ended"}) {
            child<QRadioButton>(dialog, radio)->click();
            date->setDate(kToday.addDays(row.daysFromToday));
            EXPECT_EQ(problem->text(), reason) << radio;
            EXPECT_EQ(date->accessibleDescription(), problem->text()) << radio;
            EXPECT_EQ(ok->isEnabled(), problem->text().isEmpty()) << radio;
            // Enter does not get past a refused day either.
            QTest::keyClick(date, Qt::Key_Return);
            EXPECT_EQ(dialog.isVisible(), !problem->text().isEmpty());
            if (!dialog.isVisible())
                return;
        }
        // Forgetting asks for no day.
        child<QRadioButton>(dialog, "RB_Forget")->click();
        EXPECT_TRUE(problem->text().isEmpty());
        EXPECT_FALSE(date->isEnabled());
        EXPECT_TRUE(ok->isEnabled());
    });
    if (QByteArray(row.reason).isEmpty())
        EXPECT_EQ(savedEntry("OutcomeDate"), kToday.addDays(row.daysFromToday).toString(Qt::ISODate));
    else
        EXPECT_EQ(dataFile(), before);
    EXPECT_TRUE(boxes.shown().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Days, EndDateTest,
                         ::testing::Values(DayCase{"DayBeforeTheLastPeriod", -kDaysSinceLastPeriod - 1,
                                                   "This is before the first day of your last period, %lp."},
                                           DayCase{"OnTheLastPeriod", -kDaysSinceLastPeriod, ""},
                                           DayCase{"Today", 0, ""},
                                           DayCase{"Tomorrow", 1, "This is after today."}),
                         RowName());

// ---- After each choice ----

struct ChoiceCase
{
    const char* name;
    const char* radio;
    Close how;
    const char* outcome; // as kept in the data file; empty when nothing changes
    const char* summaryStart;
};

class ChoiceTest : public PregnancyEndedTest, public ::testing::WithParamInterface<ChoiceCase>
{};

TEST_P(ChoiceTest, OkKeepsTheChoiceAndTheSummaryCountsNothingCancelAndEscapeChangeNothing)
{
    const ChoiceCase& row = GetParam();
    openWithContent();
    const QByteArray before = dataFile();
    const QString summaryBefore = summary()->plainText();
    const QDate ended = kToday.addDays(-2);

    tell(row.radio, ended, row.how);

    EXPECT_TRUE(boxes.shown().isEmpty());
    if (QByteArray(row.outcome).isEmpty()) {
        EXPECT_EQ(dataFile(), before);
        EXPECT_EQ(summary()->plainText(), summaryBefore);
        return;
    }
    // Kept beside the date, every other byte as it was.
    EXPECT_EQ(savedEntry("Outcome"), QLatin1String(row.outcome));
    EXPECT_EQ(savedEntry("OutcomeDate"), ended.toString(Qt::ISODate));
    QByteArray withoutOutcome = dataFile();
    withoutOutcome.replace(QByteArray("Outcome=") + row.outcome +
                               "\r\nOutcomeDate=" + ended.toString(Qt::ISODate).toLatin1() + "\r\n",
                           "");
    EXPECT_EQ(withoutOutcome, before);

    const QString shown = summary()->plainText();
    EXPECT_TRUE(shown.startsWith(QLatin1String(row.summaryStart))) << shown.toStdString();
    for (const char* counting : {"trimester", "Due", "days", "weeks", "Past", "Congratulations"}) {
        EXPECT_FALSE(shown.contains(QLatin1String(counting))) << shown.toStdString();
        EXPECT_FALSE(statusTip().contains(QLatin1String(counting))) << statusTip().toStdString();
    }
    EXPECT_EQ(redPixels(summary()), 0);
    EXPECT_EQ(statusTip(), shown.split(u'\n').first() + u'\n' + notMedicalAdviceNote());
    // The week view itself is as before.
    EXPECT_EQ(weekShown(), 10);
    EXPECT_EQ(widget<QTextEdit>("E_MonthData")->toPlainText(), QStringLiteral("month 10"));
}

INSTANTIATE_TEST_SUITE_P(Choices, ChoiceTest,
                         ::testing::Values(ChoiceCase{"BornOk", "RB_Born", Close::Ok, "Born", "Born on "},
                                           ChoiceCase{"EndedOk", "RB_Ended", Close::Ok, "Ended",
                                                      "Your pregnancy has ended"},
                                           ChoiceCase{"BornCancel", "RB_Born", Close::Cancel, "", ""},
                                           ChoiceCase{"EndedEscape", "RB_Ended", Close::Escape, "", ""}),
                         RowName());

TEST_F(PregnancyEndedTest, AfterTheBirthTheWarningSignsStandBehindABoldLineForSixWeeks)
{
    openWithContent();
    const QDate born = kToday.addDays(-10);
    tell("RB_Born", born);

    EXPECT_EQ(summary()->plainText(),
              QStringLiteral("Born on %1\nAfter the birth: call at once if...").arg(longDate(born)));
    EXPECT_EQ(summary()->accessibleName(),
              QStringLiteral("Born on %1. After the birth: call at once if...").arg(longDate(born)));
    EXPECT_TRUE(isBoldIn(summary()->text(), QStringLiteral("After the birth")));
    EXPECT_FALSE(isBoldIn(summary()->text(), QStringLiteral("Born on")));

    // The tooltip is the texts as the program formats them: the warning in bold, the file's own
    // markup-like words as words.
    const QString tip = summary()->toolTip();
    EXPECT_FALSE(tip.contains(QLatin1String("\\rtf")));
    EXPECT_TRUE(isBoldIn(tip, QStringLiteral("Call at once for heavy bleeding")));
    EXPECT_FALSE(isBoldIn(tip, QStringLiteral("Signs intro")));
    EXPECT_EQ(plainOf(tip), QStringLiteral("Signs intro. Call at once for heavy bleeding.\nFeelings text.\n"
                                           "Checkup text with <b>no markup</b>."));
    EXPECT_EQ(summary()->accessibleDescription(), plainOf(tip));

    // Six weeks after the birth the line goes; the other texts stay.
    widget<QDateEdit>("D_Today")->setDate(born.addDays(kAfterBirthWarningDays));
    click("B_Refresh");
    EXPECT_EQ(summary()->plainText(), QStringLiteral("Born on ") + longDate(born));
    EXPECT_EQ(plainOf(summary()->toolTip()),
              QStringLiteral("Feelings text.\nCheckup text with <b>no markup</b>."));
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(PregnancyEndedTest, AfterAnEndOneQuietLineWithTheSupportTextsBehindIt)
{
    openWithContent();
    tell("RB_Ended", kToday);

    EXPECT_EQ(summary()->plainText(), QStringLiteral("Your pregnancy has ended"));
    EXPECT_FALSE(isBoldIn(summary()->text(), QStringLiteral("Your pregnancy")));
    const QString tip = summary()->toolTip();
    EXPECT_TRUE(isBoldIn(tip, QStringLiteral("Call at once for severe pain")));
    EXPECT_EQ(plainOf(tip),
              QStringLiteral("Support text. Call at once for severe pain.\nOrganisations text."));
    EXPECT_EQ(summary()->accessibleDescription(), plainOf(tip));
}

// She can still look through the weeks; the summary keeps saying how the pregnancy ended.
TEST_F(PregnancyEndedTest, NavigationWorksAsBeforeAfterTheEnd)
{
    openWithContent();
    tell("RB_Ended", kToday);
    click("B_NextW");
    EXPECT_EQ(weekShown(), 11);
    click("B_PrevM");
    EXPECT_EQ(weekShown(), 7);
    EXPECT_EQ(summary()->plainText(), QStringLiteral("Your pregnancy has ended"));
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(PregnancyEndedTest, TheChoiceIsKeptAcrossARestartAndOfferedAgain)
{
    openWithContent();
    const QDate born = kToday.addDays(-3);
    tell("RB_Born", born);
    window->close();
    window.reset();

    open();
    click("B_Refresh");
    EXPECT_TRUE(summary()->plainText().startsWith(QStringLiteral("Born on ") + longDate(born)));
    withModal<PregnancyEndedDialog>("PregnancyEnded1", [&](PregnancyEndedDialog& dialog) {
        EXPECT_TRUE(child<QRadioButton>(dialog, "RB_Born")->isChecked());
        EXPECT_EQ(child<QDateEdit>(dialog, "D_EndDate")->date(), born);
        EXPECT_EQ(dialog.focusWidget(), child<QRadioButton>(dialog, "RB_Born"));
    });
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// An outcome changed by hand into something Orvella never writes counts as none, without a word.
TEST_F(PregnancyEndedTest, ADamagedOutcomeCountsAsOngoing)
{
    openWithContent();
    tell("RB_Ended", kToday);
    window->close();
    window.reset();
    QByteArray bytes = dataFile();
    ASSERT_TRUE(bytes.contains("Outcome=Ended\r\n"));
    bytes.replace("Outcome=Ended\r\n", "Outcome=Endd\r\n");
    WorkDir::writeBytes(QStringLiteral("Data/Data.prd"), bytes);

    open();
    click("B_Refresh");
    EXPECT_TRUE(summary()->plainText().contains(QStringLiteral("1st trimester")))
        << summary()->plainText().toStdString();
    EXPECT_TRUE(boxes.shown().isEmpty());
}

struct ForgetCase
{
    const char* name;
    QMessageBox::StandardButton answer;
};

class ForgetFromEndedTest : public PregnancyEndedTest, public ::testing::WithParamInterface<ForgetCase>
{};

TEST_P(ForgetFromEndedTest, ForgetMyDatesAsksItsQuestionFirst)
{
    const ForgetCase& row = GetParam();
    openWithContent();
    tell("RB_Born", kToday);
    const QByteArray before = dataFile();
    const QString summaryBefore = summary()->plainText();

    bool asked = false;
    withModal<PregnancyEndedDialog>("PregnancyEnded1", [&](PregnancyEndedDialog& dialog) {
        QTest::mouseClick(child<QRadioButton>(dialog, "RB_Forget"), Qt::LeftButton, {}, QPoint(4, 4));
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr)
                return;
            asked = true;
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Forget My Dates"));
            EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
            box->button(row.answer)->click();
        });
        QTest::mouseClick(child<QPushButton>(dialog, "B_OK"), Qt::LeftButton);
        // A no leaves her in the dialog, to choose again or cancel.
        EXPECT_EQ(dialog.isVisible(), row.answer == QMessageBox::No);
    });
    EXPECT_TRUE(asked);
    EXPECT_TRUE(boxes.shown().isEmpty());

    if (row.answer == QMessageBox::No) {
        EXPECT_EQ(dataFile(), before);
        EXPECT_EQ(summary()->plainText(), summaryBefore);
        return;
    }
    for (const char* key : {"ValueIsoDate", "CalendarId", "Outcome", "OutcomeDate"})
        EXPECT_EQ(savedEntry(key), QStringLiteral("<none>")) << key;
    EXPECT_TRUE(savedEntry("Value").isEmpty());
    // As on a first run.
    EXPECT_EQ(lastPeriodField(), kToday);
    EXPECT_TRUE(summary()->plainText().isEmpty());
    EXPECT_TRUE(summary()->toolTip().isEmpty());
    EXPECT_TRUE(widget<QLineEdit>("E_Status")->text().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Answers, ForgetFromEndedTest,
                         ::testing::Values(ForgetCase{"Yes", QMessageBox::Yes},
                                           ForgetCase{"No", QMessageBox::No}),
                         RowName());

// ---- A new pregnancy ----

struct NewLastPeriodCase
{
    const char* name;
    bool throughDueDate;
};

class NewLastPeriodTest : public PregnancyEndedTest, public ::testing::WithParamInterface<NewLastPeriodCase>
{};

TEST_P(NewLastPeriodTest, ANewLastPeriodClearsTheEnd)
{
    openWithContent();
    tell("RB_Ended", kToday.addDays(-30));
    ASSERT_EQ(savedEntry("Outcome"), QStringLiteral("Ended"));
    const QDate newLastPeriod = kToday.addDays(-20);

    if (GetParam().throughDueDate) {
        withModal<DueDateDialog>("DueDate1", [&](DueDateDialog& dialog) {
            child<QRadioButton>(dialog, "LastPeriodBasis")->click();
            child<QDateEdit>(dialog, "LastPeriodDate")->setDate(newLastPeriod);
            dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
    } else {
        widget<QDateEdit>("D_LPDate")->setDate(newLastPeriod);
        click("B_Refresh");
    }

    EXPECT_EQ(lastPeriodField(), newLastPeriod);
    EXPECT_EQ(savedEntry("Outcome"), QStringLiteral("<none>"));
    EXPECT_EQ(savedEntry("OutcomeDate"), QStringLiteral("<none>"));
    EXPECT_TRUE(summary()->plainText().startsWith(QStringLiteral("2 weeks 6 days")))
        << summary()->plainText().toStdString();
    withModal<PregnancyEndedDialog>("PregnancyEnded1", [&](PregnancyEndedDialog& dialog) {
        EXPECT_FALSE(child<QRadioButton>(dialog, "RB_Ended")->isChecked());
    });
    EXPECT_TRUE(boxes.shown().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Ways, NewLastPeriodTest,
                         ::testing::Values(NewLastPeriodCase{"ByHand", false},
                                           NewLastPeriodCase{"ThroughDueDate", true}),
                         RowName());

} // namespace
} // namespace orvella::testing
