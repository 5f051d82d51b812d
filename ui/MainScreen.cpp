// Fitting the main window to its screen: sized to the room the screen leaves, scrolled where that is
// too small, centred once, and kept on the screen as the room or the screen changes.

#include "ui/Main.h"
#include "ui/MainGeometry.h"
#include "ui/ScreenFit.h"

#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>

#include <utility>

namespace orvella {

void TF_Main::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Only now are the pages laid out, and their colours can be read off what the style paints.
    applyReadableColours();
    if (!m_centred && screen()) {
        m_centred = true;
        // The window has its own native window from here on, and with it a screen it can leave.
        if (QWindow* window = windowHandle()) {
            connect(window, &QWindow::screenChanged, this, &TF_Main::followScreen);
            window->installEventFilter(this);
        }
        followScreen(screen());
        centreOnScreen(this);
    }
    if (!m_startUpError.isEmpty())
        QTimer::singleShot(0, this, &TF_Main::showStartUpError);
}

bool TF_Main::eventFilter(QObject* watched, QEvent* event)
{
    // The page tab's focus ring follows the tab bar.
    if (watched == PC_Main->tabBar() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Move ||
         event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        placeTabFocusRing();
    // A window manager puts its frame around the window only once the window is mapped, so the first fit
    // could not allow for the title bar; it is known by the time the window is first exposed.
    if (event->type() == QEvent::Expose && watched == windowHandle() && screen() &&
        windowHandle()->frameMargins() != m_fittedFrame)
        QTimer::singleShot(0, this, [this] {
            if (!screen())
                return;
            fitToScreen(screen()->availableGeometry());
            // Centred again now that the frame is known, only the first time: a window she moved stays.
            if (!std::exchange(m_placedWithFrame, true))
                centreOnScreen(this);
        });
    return QMainWindow::eventFilter(watched, event);
}

void TF_Main::followScreen(QScreen* newScreen)
{
    disconnect(m_screenAreaWatch);
    if (!newScreen)
        return;
    m_screenAreaWatch = connect(newScreen, &QScreen::availableGeometryChanged, this, &TF_Main::fitToScreen);
    fitToScreen(newScreen->availableGeometry());
}

void TF_Main::fitToScreen(const QRect& available)
{
    m_fittedFrame = frameMargins(this);
    const QSize frameSize(m_fittedFrame.left() + m_fittedFrame.right(),
                          m_fittedFrame.top() + m_fittedFrame.bottom());
    const int barExtent = SB_Main->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, SB_Main);
    const auto fitBelow = [&](int menuHeight) {
        return fitClientArea(kMainClientSize, available.size() - frameSize - QSize(0, menuHeight), barExtent);
    };
    ClientFit fit = fitBelow(MainMenu1->sizeHint().height());
    // A narrow window may wrap the menu bar onto a second line.
    const int wrappedMenuHeight = MainMenu1->heightForWidth(fit.area.width());
    if (wrappedMenuHeight > MainMenu1->sizeHint().height())
        fit = fitBelow(wrappedMenuHeight);
    SB_Main->setFixedSize(fit.area);
    setWholeTexts(fit.verticalBar);
    layout()->activate();

    if (isVisible())
        keepInside(this, available);
}

} // namespace orvella
