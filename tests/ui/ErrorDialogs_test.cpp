#include "ui/ErrorDialogs.h"

#include "RowName.h"
#include "WindowTestSupport.h"
#include "core/Error.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>

namespace orvella::testing {
namespace {

using orvella::testing::PrintTo;
using orvella::testing::RowName;

const QString kApplicationTitle = QStringLiteral("orvella_ui_tests");

struct BoxCase
{
    const char* name;
    bool applicationError;
    const char* message;
    QString caption;
    const char* text;
};

class ErrorBoxTest : public ::testing::TestWithParam<BoxCase>
{};

TEST_P(ErrorBoxTest, BoxHasItsCaptionTextErrorIconAndOneOkButton)
{
    const BoxCase& row = GetParam();
    MessageBoxRecorder boxes;
    if (row.applicationError)
        ErrorDialogs::showApplicationError(nullptr, QString::fromUtf8(row.message));
    else
        ErrorDialogs::showErrorBox(nullptr, QString::fromUtf8(row.message));
    expectOneErrorBox(boxes, row.caption, QString::fromUtf8(row.text));
    EXPECT_EQ(boxes.shown().front().textFormat, Qt::PlainText);
}

INSTANTIATE_TEST_SUITE_P(
    BothKinds, ErrorBoxTest,
    ::testing::Values(BoxCase{"RefusalKeepsItsText", false, "Last period date must be before today!",
                              QStringLiteral("Error"), "Last period date must be before today!"},
                      BoxCase{"WriteErrorGainsAFullStop", true, "Unable to write to Data/Data.prd",
                              kApplicationTitle, "Unable to write to Data/Data.prd."},
                      // '!' sorts before '.', '?' after it.
                      BoxCase{"ExclamationMarkStays", true, "Done!", kApplicationTitle, "Done!"},
                      BoxCase{"QuestionMarkGainsAFullStop", true, "Why?", kApplicationTitle, "Why?."},
                      BoxCase{"MarkupStaysText", true, "'<b>x</b>' is not a valid date and time",
                              kApplicationTitle, "'<b>x</b>' is not a valid date and time."}),
    RowName());

struct ThrowCase
{
    const char* name;
    std::function<void()> command;
    const char* shown; // nullptr: no box
};

class RunCommandTest : public ::testing::TestWithParam<ThrowCase>
{};

TEST_P(RunCommandTest, AnythingThrownEndsInTheApplicationErrorDisplay)
{
    const ThrowCase& row = GetParam();
    MessageBoxRecorder boxes;
    ErrorDialogs::runCommand(nullptr, row.command);
    if (row.shown)
        expectOneErrorBox(boxes, kApplicationTitle, QString::fromUtf8(row.shown));
    else
        EXPECT_TRUE(boxes.shown().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    EveryKindOfFailure, RunCommandTest,
    ::testing::Values(ThrowCase{"Nothing", [] {}, nullptr},
                      ThrowCase{"OurError", [] { throw Error(QStringLiteral("Unable to write to x")); },
                                "Unable to write to x."},
                      ThrowCase{"StandardException", [] { throw std::runtime_error("boom"); }, "boom."},
                      ThrowCase{"AnythingElse", [] { throw 42; }, "Unknown error."}),
    RowName());

TEST(ErrorDialogsTest, WithoutInterceptorTheBoxIsModalAndClosesWithOk)
{
    QString seenTitle;
    QTimer::singleShot(0, [&seenTitle] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seenTitle = box->windowTitle();
        box->button(QMessageBox::Ok)->click();
    });
    ErrorDialogs::showErrorBox(nullptr, QStringLiteral("Last period date must be before today!"));
    EXPECT_EQ(seenTitle, QStringLiteral("Error"));
}

} // namespace
} // namespace orvella::testing
