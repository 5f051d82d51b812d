// What a screen reader gets from the windows: the week picture described, the new week announced once,
// links that are links, and dialogs that open on a sensible control and close with Esc.

#include "GlanceWindowFixture.h"
#include "RowName.h"
#include "ui/About.h"
#include "ui/Announcer.h"
#include "ui/ErrorDialogs.h"
#include "ui/KeepsDialog.h"
#include "ui/LinkLabel.h"
#include "ui/PictureBox.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QUrl>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace orvella::testing {
namespace {

using orvella::testing::PrintTo;
using orvella::testing::RowName;

// ---- The week picture ----

struct DescriptionCase
{
    const char* name;
    int daysBefore;
    bool notes;       // Data/pictures.ini is there
    bool pictureFile; // Data/week10.jpg is there
    const char* expected;
};

class PictureDescriptionTest : public GlanceWindowTest, public ::testing::WithParamInterface<DescriptionCase>
{};

TEST_P(PictureDescriptionTest, SaysWhatThePictureAreaShows)
{
    const DescriptionCase& row = GetParam();
    writeContent(kToday.addDays(-row.daysBefore));
    if (row.notes)
        WorkDir::writeBytes(
            QStringLiteral("Data/pictures.ini"),
            "; notes\n[Week9]\nDescription=week nine as drawn\n"
            "[Week10]\nDescription=Week 10, drawn: length 3.1 centimeters; weight about 4 grams.\n");
    if (!row.pictureFile)
        QFile::remove(QStringLiteral("Data/week10.jpg"));
    open();
    auto* picture = widget<PictureBox>("I_Image");
    EXPECT_EQ(picture->accessibleDescription(), QStringLiteral("No week shown yet"));

    click("B_Refresh");

    EXPECT_EQ(picture->accessibleDescription(), QLatin1String(row.expected));
    EXPECT_EQ(picture->accessibleName(), QStringLiteral("Picture of the week"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(picture);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Graphic);
    EXPECT_EQ(accessible->text(QAccessible::Description), QLatin1String(row.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Weeks, PictureDescriptionTest,
    ::testing::Values(DescriptionCase{"Week1", 3, true, true, "No picture before week 2"},
                      DescriptionCase{"Week10", 66, true, true,
                                      "Week 10, drawn: length 3.1 centimeters; weight about 4 grams."},
                      DescriptionCase{"Week41", 283, true, true, "No picture after week 40"},
                      DescriptionCase{"Week10WithoutNotes", 66, false, true, "Week 10, 1st trimester"},
                      DescriptionCase{"Week10WithoutItsPicture", 66, true, false,
                                      "The picture of week 10 could not be shown"}),
    RowName());

TEST_F(GlanceWindowTest, ForgettingHerDatesLeavesThePictureAreaDescribedAsEmpty)
{
    openAt(66);
    ASSERT_NE(widget<PictureBox>("I_Image")->accessibleDescription(), QStringLiteral("No week shown yet"));
    withModal<KeepsDialog>("WhatOrvellaKeeps1", [](KeepsDialog& dialog) {
        QTimer::singleShot(0, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->button(QMessageBox::Yes)->click();
        });
        dialog.forgetClicked(nullptr);
    });
    EXPECT_EQ(widget<PictureBox>("I_Image")->accessibleDescription(), QStringLiteral("No week shown yet"));
}

// ---- The new week, announced ----

class AnnouncementTest : public GlanceWindowTest
{
protected:
    Announcer* announcer() { return widget<Announcer>("Announcer"); }
};

TEST_F(AnnouncementTest, EachStepAnnouncesItsWeekOnceAsANotification)
{
    openAt(66);
    QSignalSpy announced(announcer(), &Announcer::announced);
    ASSERT_TRUE(announced.wait(2000)) << "the first refresh is announced too";
    announced.clear();

    // From a date field, as the menu item does it.
    widget<QWidget>("D_Today")->setFocus(Qt::TabFocusReason);
    widget<QAction>("NextWeek1")->trigger();
    ASSERT_TRUE(announced.wait(2000));
    QTest::qWait(2 * TF_Main::kAnnouncementDelayMs);
    ASSERT_EQ(announced.count(), 1);
    const QString sentence = announced.front().front().toString();
    EXPECT_TRUE(
        sentence.startsWith(QStringLiteral("Week 11, month 3: 10 weeks 3 days, 1st trimester. Due date: ")))
        << sentence.toStdString();
    EXPECT_TRUE(sentence.endsWith(QStringLiteral(" days to go."))) << sentence.toStdString();
    EXPECT_EQ(QApplication::focusWidget(), widget<QWidget>("D_Today")) << "the focus stays where it was";

    // A screen reader sees a notification named by the sentence, shown anew.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(announcer());
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Notification);
    EXPECT_EQ(accessible->text(QAccessible::Name), sentence);
    EXPECT_TRUE(announcer()->isVisible());
    EXPECT_FALSE(accessible->state().focusable);
}

TEST_F(AnnouncementTest, ARefusedRefreshAnnouncesNothing)
{
    openAt(66);
    QSignalSpy announced(announcer(), &Announcer::announced);
    ASSERT_TRUE(announced.wait(2000));
    announced.clear();

    widget<QDateEdit>("D_LPDate")->setDate(kToday);
    click("B_Refresh");
    ASSERT_EQ(boxes.shown().size(), 1);
    QTest::qWait(3 * TF_Main::kAnnouncementDelayMs);
    EXPECT_EQ(announced.count(), 0);
}

// ---- About ----

class AboutLinksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = TF_About::setUrlOpener([this](const QUrl& url) {
            opened.push_back(url);
            return true;
        });
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
    void TearDown() override { TF_About::setUrlOpener(m_previous); }

    LinkLabel* link(const char* name) { return dialog.findChild<LinkLabel*>(QLatin1String(name)); }

    std::vector<QUrl> opened;
    TF_About dialog;

private:
    TF_About::UrlOpener m_previous;
};

TEST_F(AboutLinksTest, TabReachesEachLinkAndEnterOrSpaceOpensIt)
{
    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("Button1"));
    EXPECT_EQ(QApplication::focusWidget(), ok) << "OK has the focus first";

    QStringList order;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
        if (auto* focusedLink = qobject_cast<LinkLabel*>(QApplication::focusWidget())) {
            ASSERT_NE(focusedLink->focusRing(), nullptr);
            EXPECT_TRUE(focusedLink->focusRing()->isVisible());
        }
    }
    EXPECT_EQ(order, (QStringList{"L_MyWebPage", "Label1", "Button1"}));

    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
        link("L_MyWebPage")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(link("L_MyWebPage"), key);
        link("Label1")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(link("Label1"), key);
    }
    ASSERT_EQ(opened.size(), 4u);
    EXPECT_EQ(opened[0], QUrl(link("L_MyWebPage")->text()));
    EXPECT_EQ(opened[1], QUrl(QStringLiteral("mailto:") + link("Label1")->text()));
    EXPECT_EQ(opened[2], opened[0]);
    EXPECT_EQ(opened[3], opened[1]);
    EXPECT_TRUE(dialog.isVisible()) << "Enter on a link follows the link, not the default button";
}

TEST_F(AboutLinksTest, EachLinkIsALinkAScreenReaderCanPress)
{
    for (const char* name : {"L_MyWebPage", "Label1"}) {
        SCOPED_TRACE(name);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(link(name));
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), QAccessible::Link);
        EXPECT_EQ(accessible->text(QAccessible::Name), link(name)->text());
        EXPECT_TRUE(accessible->state().focusable);
        QAccessibleActionInterface* actions = accessible->actionInterface();
        ASSERT_NE(actions, nullptr);
        ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        actions->doAction(QAccessibleActionInterface::pressAction());
    }
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].scheme(), QStringLiteral("https"));
    EXPECT_EQ(opened[1].scheme(), QStringLiteral("mailto"));
}

// ---- Every dialog: first focus, default button, Esc ----

// A dialog or message box as it comes up: where the focus is, which button Enter presses, and whether
// Esc closes it.
struct DialogOpening
{
    QString focused;
    QString defaultButton;
    bool closedByEsc = false;
};

// Runs `open`, which shows a modal dialog and returns when it closes; looks at the dialog as it comes up
// and presses Esc on it.
DialogOpening openAndPressEsc(const std::function<void()>& open)
{
    DialogOpening seen;
    bool ran = false;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        ran = true;
        modal->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(modal));
        QWidget* focus = modal->focusWidget();
        seen.focused =
            focus ? focus->objectName() + QLatin1Char(':') + QLatin1String(focus->metaObject()->className())
                  : QString();
        for (QPushButton* button : modal->findChildren<QPushButton*>()) {
            if (button->isDefault())
                seen.defaultButton = button->text();
        }
        QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, Qt::Key_Escape);
        QApplication::processEvents();
        seen.closedByEsc = !modal->isVisible();
        if (modal->isVisible())
            modal->close();
    });
    open();
    EXPECT_TRUE(ran) << "nothing modal came up";
    return seen;
}

TEST_F(GlanceWindowTest, DialogsOpenOnTheirUsualButtonAndCloseWithEsc)
{
    openAt(66);
    ErrorDialogs::setInterceptor({}); // the real box this time

    const DialogOpening about = openAndPressEsc([] { showAboutDialog(); });
    EXPECT_EQ(about.focused, QStringLiteral("Button1:QPushButton"));
    EXPECT_EQ(about.defaultButton, QStringLiteral("OK"));
    EXPECT_TRUE(about.closedByEsc);

    const DialogOpening keeps = openAndPressEsc([this] { widget<QAction>("WhatOrvellaKeeps1")->trigger(); });
    EXPECT_EQ(keeps.focused, QStringLiteral("B_Close:QPushButton"));
    EXPECT_EQ(keeps.defaultButton, QStringLiteral("Close"));
    EXPECT_TRUE(keeps.closedByEsc);

    const DialogOpening error = openAndPressEsc(
        [this] { ErrorDialogs::showErrorBox(window.get(), QStringLiteral("Something failed")); });
    EXPECT_TRUE(error.focused.endsWith(QStringLiteral(":QPushButton"))) << error.focused.toStdString();
    EXPECT_EQ(error.defaultButton, QStringLiteral("OK"));
    EXPECT_TRUE(error.closedByEsc);
}

TEST_F(GlanceWindowTest, TheMainWindowOpensOnTheStatusLineWhichSaysWhatToDoFirst)
{
    writeContent(QDate());
    open();
    auto* status = widget<QLineEdit>("E_Status");
    EXPECT_EQ(window->focusWidget(), status);
    EXPECT_EQ(status->accessibleName(), QStringLiteral("Pregnancy week and month"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(status);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Description), status->placeholderText());
}

} // namespace
} // namespace orvella::testing
