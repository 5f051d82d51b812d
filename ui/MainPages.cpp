// The pages of the main window on a screen too small for it: every pane shows its whole text, so that
// the window's scroll area is the only one and no pane scrolls inside it.

#include "ui/Main.h"
#include "ui/MainGeometry.h"
#include "ui/TextPane.h"

#include <QFrame>
#include <QScrollArea>
#include <QTabWidget>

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
    struct Page
    {
        QWidget* page;
        QFrame* panel;
        std::vector<PaneRow> rows;
    };
    const std::vector<Page> pages{
        {TS_1, Panel3, {{E_MonthData}, {E_BabyData, E_MomData}, {E_TipData}}},
        {TS_2, Panel6, {{E_BabyDev}, {E_MomDev}}},
    };
    int shownGrowth = 0;
    for (const Page& page : pages) {
        // How much each row grows beyond its designed height.
        std::vector<int> growth;
        for (const PaneRow& row : page.rows) {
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
            auto* control =
                page.panel->findChild<QWidget*>(QLatin1String(placement.name), Qt::FindDirectChildrenOnly);
            if (!control)
                continue;
            int below = 0;
            int height = placement.rect.height();
            for (std::size_t i = 0; i < page.rows.size(); ++i) {
                const PaneRow& row = page.rows[i];
                if (placement.rect.top() > mainPlacement(row.front()->objectName()).bottom())
                    below += growth[i];
                else if (std::find(row.begin(), row.end(), control) != row.end())
                    height += growth[i];
            }
            // Labels keep the width their text gave them.
            const int width = qobject_cast<TextPane*>(control) ? placement.rect.width() : control->width();
            control->setGeometry(placement.rect.left(), placement.rect.top() + below, width, height);
            pageGrowth = std::max(pageGrowth, below + height - placement.rect.height());
        }
        if (page.page == PC_Main->currentWidget())
            shownGrowth = pageGrowth;
    }

    // The pages take the height of the one shown.
    PC_Main->setGeometry(mainPlacement(PC_Main->objectName()).adjusted(0, 0, 0, shownGrowth));
    Panel2->setGeometry(mainPlacement(Panel2->objectName()).adjusted(0, 0, 0, shownGrowth));
    P_Main->setFixedSize(kMainClientSize + QSize(0, shownGrowth));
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
