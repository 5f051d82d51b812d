#include "GlanceWindowFixture.h"
#include "RowName.h"
#include "ui/MainGeometry.h"
#include "ui/PictureBox.h"

#include <QImage>
#include <QLocale>
#include <QTabBar>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <ostream>

namespace orvella::testing {
namespace {

using orvella::testing::PrintTo;
using orvella::testing::RowName;

QString longDate(QDate date)
{
    return QLocale::system().toString(date, QLocale::LongFormat);
}

using SummaryTest = GlanceWindowTest;

TEST_F(SummaryTest, AtDay66ShowsAgeTrimesterDueDateAndDaysToGoAndKeepsThemWhenARefreshIsRefused)
{
    const QDate lastPeriod = kToday.addDays(-66);
    writeContent(lastPeriod);
    open();
    EXPECT_TRUE(summary()->plainText().isEmpty()) << "nothing before the first refresh";
    EXPECT_TRUE(summary()->text().isEmpty());

    click("B_Refresh");

    const QString shown = summary()->plainText();
    for (const QString& piece : {QStringLiteral("9 weeks 3 days"), QStringLiteral("1st trimester"),
                                 longDate(lastPeriod.addDays(280)), QStringLiteral("214 days to go")}) {
        EXPECT_TRUE(shown.contains(piece)) << piece.toStdString() << " not in " << shown.toStdString();
        EXPECT_TRUE(summary()->accessibleName().contains(piece)) << piece.toStdString();
    }
    EXPECT_FALSE(summary()->accessibleName().contains(u'\n')) << "one sentence for screen readers";
    EXPECT_TRUE(summary()->isVisible());
    // The status line's tooltip stays, with its note.
    EXPECT_TRUE(widget<QLineEdit>("E_Status")->toolTip().endsWith(notMedicalAdviceNote()));

    widget<QDateEdit>("D_LPDate")->setDate(kToday);
    click("B_Refresh");
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(summary()->plainText(), shown);
}

struct LateCase
{
    const char* name;
    int daysBefore;
    const char* shows;
    const char* hides;
    bool red;      // the call to the maternity unit, in red
    bool counting; // the due date and the count are shown
};

class LateSummaryTest : public GlanceWindowTest, public ::testing::WithParamInterface<LateCase>
{};

// Pixels of a clear red in the widget as drawn.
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

TEST_P(LateSummaryTest, PastTheDueDateCountsOnAndCallsOnlyWhileThatCanBeTrue)
{
    const LateCase& row = GetParam();
    openAt(row.daysBefore);
    const QString shown = summary()->plainText();
    const QString tip = widget<QLineEdit>("E_Status")->toolTip();
    EXPECT_TRUE(shown.contains(QLatin1String(row.shows))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QLatin1String(row.hides))) << shown.toStdString();
    const QString due = longDate(kToday.addDays(-row.daysBefore + 280));
    EXPECT_EQ(shown.contains(due), row.counting) << shown.toStdString();
    EXPECT_EQ(redPixels(summary()) > 0, row.red);
    // The status line's tooltip follows the summary: no count, no call where the summary has none.
    EXPECT_TRUE(tip.contains(QLatin1String(row.shows))) << tip.toStdString();
    EXPECT_EQ(tip.contains(due), row.counting) << tip.toStdString();
    EXPECT_EQ(tip.contains(QLatin1String("maternity unit")), row.red) << tip.toStdString();
    EXPECT_TRUE(tip.endsWith(notMedicalAdviceNote()));
    if (!row.counting) {
        for (const char* counted : {"trimester", "days", "Past 42"}) {
            EXPECT_FALSE(shown.contains(QLatin1String(counted))) << shown.toStdString();
            EXPECT_FALSE(tip.contains(QLatin1String(counted))) << tip.toStdString();
        }
    }
}

constexpr const char* kBeyond = "more than 44 weeks after the last period";

INSTANTIATE_TEST_SUITE_P(
    Boundaries, LateSummaryTest,
    ::testing::Values(
        LateCase{"OnTheDueDate", 280, "Due today", "past", false, true},
        LateCase{"TenDaysPast", 290, "10 days past the due date", "maternity unit", false, true},
        LateCase{"LastDayOfWeek41", 293, "13 days past the due date", "Past 42 weeks", false, true},
        LateCase{"FortyTwoWeeks", 294, "Past 42 weeks", "days past", true, true},
        LateCase{"LaterStill", 300, "Call your maternity unit today", "days past", true, true},
        LateCase{"FortyFourWeeksSixDays", 314, "Call your maternity unit today", kBeyond, true, true},
        LateCase{"FortyFiveWeeks", 315, kBeyond, "maternity unit", false, false},
        LateCase{"FortySixWeeks", 322, "Pregnancy Ended...", "Past 42", false, false},
        LateCase{"LastPeriodAYearOut", 365 + 66, "check its year", "Due", false, false}),
    RowName());

TEST_F(SummaryTest, SitsRightOfTheNavigationButtonsInsideThePanel)
{
    openAt(66);
    const QRect placed = summary()->geometry();
    EXPECT_EQ(placed, kSummaryPlacement);
    EXPECT_EQ(summary()->parentWidget()->objectName(), QStringLiteral("Panel1"));
    EXPECT_TRUE(summary()->parentWidget()->contentsRect().contains(placed));
    EXPECT_GE(placed.left(), widget<QWidget>("B_NextW")->geometry().right() + 1);
    EXPECT_GE(summary()->font().pointSize(), 9);
}

// The status line stays empty until the first refresh, with a hint in its place that fits the line: the
// saved date for a returning user, as much of the sentence as fits, and the whole sentence as its tooltip
// and description.
TEST_F(SummaryTest, StatusLineShowsAHintUntilTheFirstRefresh)
{
    const QDate saved = kToday.addDays(-66);
    for (const bool returning : {true, false}) {
        writeContent(returning ? saved : QDate());
        open();
        auto* status = widget<QLineEdit>("E_Status");
        EXPECT_TRUE(status->text().isEmpty());
        const QString date = QLocale::system().toString(saved, mediumDatePattern(QLocale::system()));
        if (returning) {
            const QString sentence =
                QStringLiteral("Saved: %1. Press Refresh (F5) to see this week").arg(date);
            const QStringList forms{sentence, QStringLiteral("Saved: %1. Press Refresh (F5)").arg(date),
                                    QStringLiteral("Saved: %1. Press F5").arg(date)};
            EXPECT_TRUE(forms.contains(status->placeholderText())) << status->placeholderText().toStdString();
            EXPECT_EQ(status->toolTip(), sentence);
            EXPECT_EQ(status->accessibleDescription(), sentence);
        } else {
            EXPECT_EQ(status->placeholderText(), QStringLiteral("Set your last period, then Refresh"));
        }
        // A line edit keeps a couple of pixels of margin on each side of its text.
        EXPECT_LE(status->fontMetrics().horizontalAdvance(status->placeholderText()), status->width() - 4);

        if (returning) {
            click("B_Refresh");
            EXPECT_FALSE(status->text().isEmpty());
            EXPECT_TRUE(status->accessibleDescription().isEmpty());
        }
        window.reset();
    }
}

// Pixels of the area that differ from its background: something is drawn there.
int drawnPixels(QWidget* area)
{
    const QImage image = area->grab().toImage();
    const QRgb background = image.pixel(0, 0);
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            drawn += image.pixel(x, y) != background ? 1 : 0;
    }
    return drawn;
}

struct EmptyPictureCase
{
    const char* name;
    int daysBefore;
    bool damagedPicture;
    const char* text;
};

class EmptyPictureTest : public GlanceWindowTest, public ::testing::WithParamInterface<EmptyPictureCase>
{};

TEST_P(EmptyPictureTest, SaysWhyOnlyWhenTheWeekHasNoPicture)
{
    const EmptyPictureCase& row = GetParam();
    writeContent(kToday.addDays(-row.daysBefore));
    if (row.damagedPicture)
        WorkDir::writeBytes(QStringLiteral("Data/week10.jpg"), jpegBytes({64, 48}, Qt::red).left(200));
    open();
    auto* picture = widget<PictureBox>("I_Image");
    QTabBar* tabs = widget<QTabWidget>("PC_Main")->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    EXPECT_EQ(drawnPixels(picture), 0) << "nothing before the first refresh";

    click("B_Refresh");

    EXPECT_FALSE(picture->hasPicture());
    EXPECT_EQ(picture->emptyText(), QLatin1String(row.text));
    if (QByteArray(row.text).isEmpty())
        EXPECT_EQ(drawnPixels(picture), 0);
    else
        EXPECT_GT(drawnPixels(picture), 50) << "the text is not drawn";
}

INSTANTIATE_TEST_SUITE_P(Weeks, EmptyPictureTest,
                         ::testing::Values(EmptyPictureCase{"Week1", 3, false, "No picture before week 2"},
                                           EmptyPictureCase{"Week41", 280, false, "No picture after week 40"},
                                           EmptyPictureCase{"Week43", 300, false, "No picture after week 40"},
                                           EmptyPictureCase{"Week10Damaged", 66, true, ""},
                                           // Week 11 has no file in this folder: the area stays silent.
                                           EmptyPictureCase{"Week11Missing", 73, false, ""}),
                         RowName());

// Long date formats differ a lot: the summary must fit its place for every due date of a year, in the
// three locales with the longest and the right-to-left dates we know of, at every stage shown.
TEST(SummaryFit, EveryDueDateOfAYearFitsInEnglishGermanAndArabic)
{
    QWidget panel;
    PregnancySummary summary(&panel);
    summary.setGeometry(kSummaryPlacement);
    const QDate firstDue(2026, 1, 1);
    for (const QLocale& locale :
         {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany),
          QLocale(QLocale::Arabic, QLocale::SaudiArabia)}) {
        int tallest = 0;
        for (int day = 0; day < 366; ++day) {
            const QDate due = firstDue.addDays(day);
            const QDate lastPeriod = due.addDays(-280);
            // The longest texts: the longest age, well past the due date, past 42 weeks, past counting.
            for (const int age : {97, 293, 300, 315}) {
                summary.showFacts(
                    pregnancyFactLines(pregnancyFacts(lastPeriod, lastPeriod.addDays(age)), locale));
                const int height = summary.heightForWidth(summary.width());
                tallest = std::max(tallest, height);
                ASSERT_LE(height, summary.height())
                    << locale.name().toStdString() << ", due " << due.toString(Qt::ISODate).toStdString()
                    << ", day " << age << ": " << summary.plainText().toStdString();
                // The widest word decides the narrowest the text can be laid out.
                ASSERT_LE(summary.minimumSizeHint().width(), summary.width())
                    << locale.name().toStdString() << ": " << summary.plainText().toStdString();
            }
        }
        // After the birth, with the line that leads to the warning signs.
        for (int day = 0; day < 366; ++day) {
            const PregnancyEnd born{PregnancyOutcome::Born, firstDue.addDays(day)};
            summary.showEnded(endedSummary(
                born, born.date, IniDocument(QByteArray("[AfterTheBirth]\r\nWarningSigns=w\r\n")), locale));
            ASSERT_EQ(summary.plainText().count(u'\n'), 1);
            const int height = summary.heightForWidth(summary.width());
            tallest = std::max(tallest, height);
            ASSERT_LE(height, summary.height())
                << locale.name().toStdString() << ": " << summary.plainText().toStdString();
        }
        RecordProperty(locale.name().toStdString() + "_tallest", tallest);
    }
}

} // namespace
} // namespace orvella::testing
