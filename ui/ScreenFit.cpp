#include "ui/ScreenFit.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace orvella {

ClientFit fitClientArea(QSize content, QSize room, int barExtent)
{
    room = room.expandedTo(kSmallestClientArea);
    ClientFit fit;
    // Bars only ever appear as the loop runs, so two rounds settle both.
    for (int round = 0; round < 2; ++round) {
        fit.horizontalBar = content.width() + (fit.verticalBar ? barExtent : 0) > room.width();
        fit.verticalBar = content.height() + (fit.horizontalBar ? barExtent : 0) > room.height();
    }
    fit.area = QSize(std::min(room.width(), content.width() + (fit.verticalBar ? barExtent : 0)),
                     std::min(room.height(), content.height() + (fit.horizontalBar ? barExtent : 0)));
    return fit;
}

QMargins frameMargins(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

QRect frameRect(const QWidget* window)
{
    // frameGeometry() learns of a frame the window manager added only later.
    return window->geometry().marginsAdded(frameMargins(window));
}

void moveFrameTo(QWidget* window, QPoint topLeft)
{
    const QMargins frame = frameMargins(window);
    window->setGeometry(QRect(topLeft + QPoint(frame.left(), frame.top()), window->size()));
}

void centreOnScreen(QWidget* window)
{
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    QRect frame = frameRect(window);
    frame.moveCenter(available.center());
    frame.moveTopLeft(
        QPoint(std::max(frame.left(), available.left()), std::max(frame.top(), available.top())));
    moveFrameTo(window, frame.topLeft());
}

void centreOver(QWidget* window, const QWidget* over)
{
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    QRect frame = frameRect(window);
    frame.moveCenter(over ? frameRect(over->window()).center() : available.center());
    moveFrameTo(window, frame.topLeft());
    keepInside(window, available);
}

void keepInside(QWidget* window, const QRect& available)
{
    const QRect before = frameRect(window);
    QRect frame = before;
    frame.moveRight(std::min(frame.right(), available.right()));
    frame.moveBottom(std::min(frame.bottom(), available.bottom()));
    frame.moveLeft(std::max(frame.left(), available.left()));
    frame.moveTop(std::max(frame.top(), available.top()));
    if (frame.topLeft() != before.topLeft())
        moveFrameTo(window, frame.topLeft());
}

QSize fittedDialogSize(QSize preferred, QSize minimum, QSize room)
{
    return preferred.boundedTo(room).expandedTo(minimum);
}

void fitDialogToScreen(QWidget* dialog, QSize preferred)
{
    const QScreen* screen = dialog->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QMargins known = frameMargins(dialog);
    const QMargins frame = known.isNull() ? kLikelyFrame : known;
    const QSize room = available.size().shrunkBy(frame);
    const QSize size =
        fittedDialogSize(preferred, dialog->minimumSizeHint().expandedTo(dialog->minimumSize()), room);
    if (size != dialog->size())
        dialog->resize(size);
    keepInside(dialog, available);
}

} // namespace orvella
