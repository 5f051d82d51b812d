#include "ui/About.h"

#include "RowName.h"
#include "core/JpegPicture.h"
#include "ui/LinkLabel.h"
#include "ui/PictureBox.h"

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <vector>

namespace orvella {
namespace {

using orvella::testing::PrintTo;
using orvella::testing::RowName;

std::vector<TF_About*> liveDialogs()
{
    std::vector<TF_About*> dialogs;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* about = qobject_cast<TF_About*>(widget))
            dialogs.push_back(about);
    return dialogs;
}

// Runs `whileShown` on the dialog once showAboutDialog() has it on the screen. `whileShown` must close
// it; should it fail to, a watchdog does, so a broken dialog fails the test instead of hanging it.
void showAboutDialogAnd(const std::function<void(TF_About*)>& whileShown, bool* ran)
{
    *ran = false;
    QTimer::singleShot(0, [&whileShown, ran] {
        *ran = true;
        auto* dialog = qobject_cast<TF_About*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            ADD_FAILURE() << "no About dialog is modal";
            return;
        }
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        whileShown(dialog);
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        ADD_FAILURE() << "the About dialog did not close";
        for (TF_About* dialog : liveDialogs())
            dialog->done(QDialog::Rejected);
    });
    watchdog.start(10000);
    showAboutDialog();
}

// Records the addresses handed to the desktop instead of opening them.
class AboutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = TF_About::setUrlOpener([this](const QUrl& url) {
            opened.push_back(url);
            return openerResult;
        });
    }
    void TearDown() override { TF_About::setUrlOpener(m_previous); }

    std::vector<QUrl> opened;
    bool openerResult = true;

private:
    TF_About::UrlOpener m_previous;
};

TEST_F(AboutTest, ControlsSitWhereTheLayoutPutsThem)
{
    TF_About dialog;
    EXPECT_EQ(dialog.objectName(), "F_About");
    EXPECT_EQ(dialog.windowTitle(), "About Orvella 1.0");
    EXPECT_EQ(dialog.size(), QSize(340, 390));
    EXPECT_EQ(dialog.minimumSize(), QSize(340, 390));
    EXPECT_EQ(dialog.maximumSize(), QSize(340, 390));
    const Qt::WindowFlags flags = dialog.windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowContextHelpButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);

    auto* panel = dialog.findChild<QFrame*>("Panel1");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->parentWidget(), &dialog);
    EXPECT_EQ(panel->geometry(), QRect(0, 0, 340, 390));
    EXPECT_EQ(panel->frameShape(), QFrame::NoFrame);
    EXPECT_TRUE(panel->autoFillBackground());
    EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(Qt::white));

    struct Fixed
    {
        const char* name = nullptr;
        QRect rect;
    };
    for (const Fixed& control : {Fixed{"Image1", {42, 15, 255, 198}}, Fixed{"Button1", {131, 353, 75, 25}}}) {
        SCOPED_TRACE(control.name);
        auto* widget = dialog.findChild<QWidget*>(control.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->parentWidget(), panel);
        EXPECT_EQ(widget->geometry(), control.rect);
    }

    // Labels keep their place but may grow about their centre when a stand-in font or a longer
    // address needs the room; they must never cut their text off.
    for (const Fixed& control :
         {Fixed{"Label4", {75, 221, 183, 39}}, Fixed{"L_MyWebPage", {71, 297, 191, 13}},
          Fixed{"Label1", {115, 313, 110, 13}}}) {
        SCOPED_TRACE(control.name);
        auto* label = dialog.findChild<QLabel*>(control.name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->parentWidget(), panel);
        const QRect rect = label->geometry();
        EXPECT_EQ(rect.top(), control.rect.top());
        EXPECT_GE(rect.width(), control.rect.width());
        EXPECT_GE(rect.height(), control.rect.height());
        EXPECT_LE(std::abs(rect.center().x() - control.rect.center().x()), 1);
        EXPECT_TRUE(QRect(0, 0, 340, 390).contains(rect));
        EXPECT_TRUE(label->alignment() & Qt::AlignHCenter);
        const QFontMetrics metrics(label->font());
        const QStringList lines = label->text().split('\n');
        for (const QString& line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line), rect.width()) << line.toStdString();
        EXPECT_LE(metrics.lineSpacing() * (lines.size() - 1) + metrics.height(), rect.height());
        EXPECT_EQ(label->font().pointSize(), 8);
        // The links are reached with Tab; the credits are text to read.
        EXPECT_EQ(label->focusPolicy(), qobject_cast<LinkLabel*>(label) ? Qt::StrongFocus : Qt::NoFocus);
    }
    // Nothing may overlap: the picture, the credits, the two links and the button stack downwards.
    const char* const order[] = {"Image1", "Label4", "L_MyWebPage", "Label1", "Button1"};
    for (std::size_t i = 1; i < std::size(order); ++i)
        EXPECT_LE(dialog.findChild<QWidget*>(order[i - 1])->geometry().bottom(),
                  dialog.findChild<QWidget*>(order[i])->geometry().top())
            << order[i - 1] << " runs into " << order[i];
}

TEST_F(AboutTest, TextsLinksAndButtonLookAsIntended)
{
    TF_About dialog;
    auto* credits = dialog.findChild<QLabel*>("Label4");
    ASSERT_NE(credits, nullptr);
    const QStringList lines = credits->text().split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "Version 1.0");
    EXPECT_TRUE(lines[1].contains("2026") && lines[1].contains("Orvella developers"))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains("free software") && lines[1].contains("GNU GPL v3+"))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[2].contains("authors")) << lines[2].toStdString();
    EXPECT_TRUE(lines[2].contains("General information, not medical advice")) << lines[2].toStdString();

    for (const char* name : {"L_MyWebPage", "Label1"}) {
        SCOPED_TRACE(name);
        auto* link = dialog.findChild<LinkLabel*>(name);
        ASSERT_NE(link, nullptr);
        EXPECT_FALSE(link->text().isEmpty());
        EXPECT_EQ(link->textFormat(), Qt::PlainText);
        EXPECT_TRUE(link->font().underline());
        EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        EXPECT_EQ(link->cursor().shape(), Qt::ArrowCursor);
    }
    EXPECT_TRUE(QUrl(dialog.findChild<QLabel*>("L_MyWebPage")->text()).isValid());
    EXPECT_TRUE(dialog.findChild<QLabel*>("Label1")->text().contains('@'));

    auto* ok = dialog.findChild<QPushButton*>("Button1");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(dialog.font().pointSize(), 8);
}

TEST_F(AboutTest, ShowsTheProgressiveProductPictureAtItsOwnSize)
{
    QFile file(":/about/product.jpg");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the product picture is not among the resources";
    const std::optional<JpegPicture> picture = JpegPicture::fromBytes(file.readAll());
    ASSERT_TRUE(picture.has_value());
    EXPECT_TRUE(picture->isProgressive());

    TF_About dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* image = dialog.findChild<PictureBox*>("Image1");
    ASSERT_NE(image, nullptr);
    const QImage shot = dialog.grab().toImage();
    EXPECT_TRUE(image->isDecoded());
    EXPECT_FALSE(image->isDamaged());
    EXPECT_EQ(image->pictureSize(), QSize(255, 198));

    // The picture really reaches the screen: its area is not plain background.
    const QRect area = image->geometry();
    const qreal ratio = shot.devicePixelRatio();
    int coloured = 0;
    for (int y = area.top(); y <= area.bottom(); y += 3)
        for (int x = area.left(); x <= area.right(); x += 3)
            coloured += shot.pixelColor(QPoint(qRound(x * ratio), qRound(y * ratio))) != QColor(Qt::white);
    EXPECT_GT(coloured, 100);
}

TEST_F(AboutTest, EachCommandShowsAFreshModalDialogAndDestroysIt)
{
    QWidget other;
    auto* button = new QPushButton("behind", &other);
    button->setGeometry(10, 10, 100, 30);
    other.setGeometry(0, 0, 200, 100);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    QSignalSpy pressed(button, &QPushButton::clicked);
    const QPoint inButton = button->geometry().center();
    QTest::mouseClick(other.windowHandle(), Qt::LeftButton, {}, inButton);
    ASSERT_EQ(pressed.count(), 1) << "the other window should take clicks while no dialog is shown";

    QPointer<TF_About> first;
    bool ran = false;
    showAboutDialogAnd(
        [&](TF_About* dialog) {
            first = dialog;
            EXPECT_EQ(liveDialogs().size(), 1u);
            EXPECT_EQ(dialog->parentWidget(), nullptr);
            EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
            QTest::mouseClick(other.windowHandle(), Qt::LeftButton, {}, inButton);
            EXPECT_EQ(pressed.count(), 1) << "the other window took a click while the dialog was shown";

            // Centred on the screen, not over the window that was active.
            const QRect screen = dialog->screen()->availableGeometry();
            EXPECT_LE((dialog->frameGeometry().center() - screen.center()).manhattanLength(), 2);
            dialog->findChild<QPushButton*>("Button1")->click();
        },
        &ran);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(first.isNull()) << "the dialog outlived its command";
    EXPECT_TRUE(liveDialogs().empty());

    QPointer<TF_About> second;
    showAboutDialogAnd(
        [&](TF_About* dialog) {
            second = dialog;
            EXPECT_EQ(liveDialogs().size(), 1u);
            dialog->findChild<QPushButton*>("Button1")->click();
        },
        &ran);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(second.isNull());
    EXPECT_TRUE(liveDialogs().empty());

    QTest::mouseClick(other.windowHandle(), Qt::LeftButton, {}, inButton);
    EXPECT_EQ(pressed.count(), 2) << "the other window stays blocked after the dialog closed";
}

struct ClosingKey
{
    const char* name;
    Qt::Key key;
    bool closes;
};

class AboutKeyTest : public AboutTest, public ::testing::WithParamInterface<ClosingKey>
{};

TEST_P(AboutKeyTest, EnterAndEscCloseFromTheKeyboard)
{
    const ClosingKey& param = GetParam();
    bool ran = false;
    bool closedByKey = false;
    showAboutDialogAnd(
        [&](TF_About* dialog) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
            EXPECT_EQ(dialog->focusWidget(), dialog->findChild<QPushButton*>("Button1"));
            QTest::keyClick(dialog->windowHandle(), param.key);
            QApplication::processEvents();
            closedByKey = !dialog->isVisible();
            if (!closedByKey)
                dialog->done(QDialog::Rejected);
        },
        &ran);
    EXPECT_TRUE(ran);
    EXPECT_EQ(closedByKey, param.closes);
    EXPECT_TRUE(liveDialogs().empty());
}

INSTANTIATE_TEST_SUITE_P(Keys, AboutKeyTest,
                         ::testing::Values(ClosingKey{"Return", Qt::Key_Return, true},
                                           ClosingKey{"KeypadEnter", Qt::Key_Enter, true},
                                           ClosingKey{"Escape", Qt::Key_Escape, true}),
                         RowName());

TEST_F(AboutTest, TitleBarCloseButtonCloses)
{
    bool ran = false;
    bool closed = false;
    showAboutDialogAnd(
        [&](TF_About* dialog) {
            // What the window manager does when the close button is pressed.
            dialog->windowHandle()->close();
            QApplication::processEvents();
            closed = !dialog->isVisible();
            if (!closed)
                dialog->done(QDialog::Rejected);
        },
        &ran);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(liveDialogs().empty());
}

TEST_F(AboutTest, LinksAskToOpenExactlyTheirAddress)
{
    TF_About dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* web = dialog.findChild<LinkLabel*>("L_MyWebPage");
    auto* mail = dialog.findChild<LinkLabel*>("Label1");
    ASSERT_TRUE(web && mail);

    // Other buttons and a press that leaves the label are no clicks.
    QTest::mouseClick(web, Qt::RightButton);
    QTest::mousePress(mail, Qt::LeftButton);
    QTest::mouseRelease(mail, Qt::LeftButton, {}, QPoint(-5, -5));
    EXPECT_TRUE(opened.empty());

    QTest::mouseClick(web, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl(web->text()));
    EXPECT_EQ(opened[0].scheme(), "https");

    QTest::mouseClick(mail, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], QUrl("mailto:" + mail->text()));
    EXPECT_EQ(opened[1].scheme(), "mailto");
    EXPECT_EQ(opened[1].path(), mail->text());

    EXPECT_TRUE(dialog.isVisible()) << "a link must not close the dialog";
}

TEST_F(AboutTest, AFailedOpenStaysSilent)
{
    TF_About dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const auto windowsBefore = QApplication::topLevelWidgets().size();

    openerResult = false;
    QTest::mouseClick(dialog.findChild<LinkLabel*>("L_MyWebPage"), Qt::LeftButton);
    TF_About::setUrlOpener([](const QUrl&) -> bool { throw std::runtime_error("no handler"); });
    EXPECT_NO_THROW(dialog.Label1Click(nullptr));
    QApplication::processEvents();

    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windowsBefore) << "a failure must not pop anything up";
    EXPECT_TRUE(dialog.isVisible());
}

} // namespace
} // namespace orvella
