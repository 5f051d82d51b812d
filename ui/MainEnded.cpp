// The main window's handler for the end of a pregnancy.

#include "ui/DateEdit.h"
#include "ui/ErrorDialogs.h"
#include "ui/Main.h"
#include "ui/PregnancyEndedDialog.h"

#include <QAction>

namespace orvella {

void TF_Main::PregnancyEnded1Click(QObject* /*sender*/)
{
    ErrorDialogs::runCommand(this, [this] {
        PregnancyEndedDialog dialog(m_state.pregnancyEnd(), D_LPDate->date(), today(), m_state.locale(),
                                    this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        if (dialog.choice() == PregnancyEndedDialog::Choice::Forget) {
            forgetDates();
            return;
        }
        // The refresh saves the outcome with the date, in the same write, and shows it.
        m_state.setPregnancyEnd(dialog.end());
        B_RefreshClick(PregnancyEnded1);
    });
}

} // namespace orvella
