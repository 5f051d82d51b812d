// The main window from the keyboard: pane and page keys, and the focus kept in view and marked.

#include "ui/DateEdit.h"
#include "ui/FocusRing.h"
#include "ui/Main.h"
#include "ui/StyleColours.h"
#include "ui/TextPane.h"

#include <QApplication>
#include <QEvent>
#include <QKeySequence>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>

#include <initializer_list>

namespace orvella {

namespace {

// Room left beside a control brought into view, so that its focus ring shows too.
constexpr int kFocusRoom = FocusRing::kWidth + 2;

} // namespace

void TF_Main::createKeys()
{
    const auto bind = [this](std::initializer_list<QKeySequence> keys, auto command) {
        for (const QKeySequence& key : keys) {
            auto* shortcut = new QShortcut(key, this);
            connect(shortcut, &QShortcut::activated, this, command);
        }
    };
    bind({QKeySequence(Qt::Key_F6)}, [this] { cyclePanes(true); });
    bind({QKeySequence(Qt::SHIFT | Qt::Key_F6)}, [this] { cyclePanes(false); });
    // X11 reports Shift+Tab as Backtab, with or without Shift among the modifiers.
    bind({QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)},
         [this] { cyclePages(true); });
    bind({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), QKeySequence(Qt::CTRL | Qt::Key_Backtab),
          QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
         [this] { cyclePages(false); });

    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget* /*old*/, QWidget* now) { followFocus(now); });

    for (TextPane* pane : {E_MonthData, E_BabyData, E_MomData, E_TipData, E_BabyDev, E_MomDev})
        connect(pane, &QTextEdit::cursorPositionChanged, this, [this, pane] { followCaret(pane); });
    // The page shown decides how tall the pages are while the panes show their whole texts.
    connect(PC_Main, &QTabWidget::currentChanged, this, [this] {
        if (m_wholeTexts)
            layOutPages();
    });

    m_tabRing = new FocusRing(PC_Main->tabBar());
    PC_Main->tabBar()->installEventFilter(this);
    connect(PC_Main, &QTabWidget::currentChanged, this, &TF_Main::placeTabFocusRing);
}

QList<TextPane*> TF_Main::activePanes() const
{
    if (PC_Main->currentWidget() == TS_2)
        return {E_BabyDev, E_MomDev};
    return {E_MonthData, E_BabyData, E_MomData, E_TipData};
}

void TF_Main::cyclePanes(bool forward)
{
    const QList<TextPane*> panes = activePanes();
    const qsizetype at = panes.indexOf(qobject_cast<TextPane*>(focusWidget()));
    QWidget* next = nullptr;
    if (at < 0)
        next = forward ? panes.first() : panes.last();
    else if (const qsizetype step = at + (forward ? 1 : -1); step >= 0 && step < panes.size())
        next = panes[step];
    else
        next = D_LPDate;
    next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void TF_Main::cyclePages(bool forward)
{
    QWidget* focused = focusWidget();
    const bool inPage = focused && PC_Main->currentWidget()->isAncestorOf(focused);
    const int count = PC_Main->count();
    // Through the tab widget, as a click on the tab: the page change runs just as it does then.
    PC_Main->setCurrentIndex((PC_Main->currentIndex() + (forward ? 1 : count - 1)) % count);
    // A reader who was in a pane goes on reading in the new page's first pane.
    if (inPage)
        activePanes().first()->setFocus(Qt::TabFocusReason);
}

void TF_Main::followFocus(QWidget* focused)
{
    placeTabFocusRing();
    if (!focused || !P_Main->isAncestorOf(focused))
        return;
    // The whole control with its ring, scrolled the least that shows it; the top first when it is taller
    // than the view. (The scroll area's own ensureWidgetVisible shows only a text control's caret.)
    const QRect wanted = QRect(focused->mapTo(P_Main, QPoint(0, 0)), focused->size())
                             .adjusted(-kFocusRoom, -kFocusRoom, kFocusRoom, kFocusRoom);
    const QSize view = SB_Main->viewport()->size();
    const auto follow = [](QScrollBar* bar, int from, int to, int extent) {
        int value = bar->value();
        if (to > value + extent)
            value = to - extent;
        if (from < value)
            value = from;
        bar->setValue(value);
    };
    follow(SB_Main->verticalScrollBar(), wanted.top(), wanted.bottom() + 1, view.height());
    follow(SB_Main->horizontalScrollBar(), wanted.left(), wanted.right() + 1, view.width());
}

void TF_Main::placeTabFocusRing()
{
    if (!m_tabRing)
        return;
    QTabBar* bar = PC_Main->tabBar();
    const bool shown = bar->hasFocus() && bar->currentIndex() >= 0;
    if (shown) {
        // The tab's face as painted: the ring must stand out from it.
        const QColor face = currentTabColour(bar);
        m_tabRing->setInside(face);
        m_tabRing->setOutside(face);
        m_tabRing->outline(bar->tabRect(bar->currentIndex()).adjusted(1, 1, -1, -1));
        m_tabRing->raise();
    }
    m_tabRing->setVisible(shown);
}

} // namespace orvella
