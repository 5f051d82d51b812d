#include "ui/ForgetQuestion.h"

#include <QMessageBox>

namespace orvella {

bool askToForgetDates(QWidget* parent)
{
    QMessageBox question(
        QMessageBox::Question, QStringLiteral("Forget My Dates"),
        QStringLiteral("Forget your dates? Orvella removes them from its file and starts again "
                       "as on its first run, with both dates at today. This cannot be undone."),
        QMessageBox::Yes | QMessageBox::No, parent);
    question.setDefaultButton(QMessageBox::No);
    question.setEscapeButton(QMessageBox::No);
    return question.exec() == QMessageBox::Yes;
}

} // namespace orvella
