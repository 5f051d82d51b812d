// The pages of the main window on a screen too small for it: every pane shows its whole text, so that
// the window's scroll area is the only one and no pane scrolls inside it.

#include "ui/Main.h"
#include "ui/MainGeometry.h"
#include "ui/TextPane.h"

#include <QFrame>
#include <QScrollArea>
#include <QTabWidget>
#include <QTextCursor>

#include <algorithm>
#include <vector>

namespace orvella {

namespace {

// Panes side by side share a row and its height; a row that grows pushes down whatever lies below it.
using PaneRow = std::vector<TextPane*>;

int designedHeight(const QWidget* control)
{
    return mainPlacement(control->objectName()).height();
}

} // namespace

void TF_Main::setWholeTexts(bool whole)
{
    if (whole == m_wholeTexts)
        return;
    m_wholeTexts = whole;
    layOutPages();
}

void TF_Main::layOutPages()
{
    const bool extras = PC_Main->currentWidget() == TS_2;
    QFrame* panel = extras ? Panel6 : Panel3;
    const std::vector<PaneRow> rows =
        extras ? std::vector<PaneRow>{{E_BabyDev}, {E_MomDev}}
               : std::vector<PaneRow>{{E_MonthData}, {E_BabyData, E_MomData}, {E_TipData}};

    // How much each row grows beyond its designed height.
    std::vector<int> growth;
    for (const PaneRow& row : rows) {
        int grows = 0;
        for (TextPane* pane : row) {
            if (m_wholeTexts)
                grows = std::max(grows, pane->wholeTextHeight() - designedHeight(pane));
        }
        growth.push_back(grows);
    }

    // Every control of the page moves down by what the rows above it grew.
    int pageGrowth = 0;
    for (const Placement& placement : mainPlacements()) {
        auto* control = panel->findChild<QWidget*>(QLatin1String(placement.name), Qt::FindDirectChildrenOnly);
        if (!control)
            continue;
        int below = 0;
        int height = placement.rect.height();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const QRect row = mainPlacement(rows[i].front()->objectName());
            if (placement.rect.top() >= row.bottom())
                below += growth[i];
            else if (std::find(rows[i].begin(), rows[i].end(), control) != rows[i].end())
                height += growth[i];
        }
        // Labels keep the width their text gave them.
        control->setGeometry(QRect(
            QPoint(placement.rect.left(), placement.rect.top() + below),
            QSize(qobject_cast<TextPane*>(control) ? placement.rect.width() : control->width(), height)));
        pageGrowth = std::max(pageGrowth, below + height - placement.rect.height());
    }

    PC_Main->setGeometry(mainPlacement(PC_Main->objectName()).adjusted(0, 0, 0, pageGrowth));
    Panel2->setGeometry(mainPlacement(Panel2->objectName()).adjusted(0, 0, 0, pageGrowth));
    P_Main->setFixedSize(kMainClientSize + QSize(0, pageGrowth));
}

void TF_Main::followCaret(TextPane* pane)
{
    // With its whole text shown the pane does not scroll: the window's scroll area keeps the caret in
    // view instead.
    if (!m_wholeTexts || !pane->hasFocus())
        return;
    const QRect caret = pane->cursorRect();
    const QPoint centre = pane->viewport()->mapTo(P_Main, caret.center());
    SB_Main->ensureVisible(centre.x(), centre.y(), 0, caret.height() * 2);
}

} // namespace orvella
