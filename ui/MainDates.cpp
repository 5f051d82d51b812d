// The main window's date commands: F5 and Enter refresh, Back to Today, the refusal of a date field that
// holds no whole date, and what the fields and the status line say before the first refresh.

#include "core/ShortDate.h"
#include "ui/AccessKeys.h"
#include "ui/DateEdit.h"
#include "ui/ErrorDialogs.h"
#include "ui/Main.h"
#include "ui/PlainText.h"

#include <QAction>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>

namespace orvella {

void TF_Main::addDateCommands()
{
    RefreshData1->setShortcut(QKeySequence(Qt::Key_F5));
    for (DateEdit* field : {D_LPDate, D_Today})
        connect(field, &DateEdit::returnPressed, this, [this] { B_RefreshClick(RefreshData1); });

    // After the steps, so that they keep their access keys.
    QStringList captions;
    for (const QAction* action : Navigatopn1->actions())
        captions << action->text().remove(u'&');
    captions << QString() << QStringLiteral("Back to Today");
    captions = withAccessKeys(captions);
    N3 = Navigatopn1->addSeparator();
    N3->setObjectName(QStringLiteral("N3"));
    BackToToday1 = new QAction(captions.last(), Navigatopn1);
    BackToToday1->setObjectName(QStringLiteral("BackToToday1"));
    Navigatopn1->addAction(BackToToday1);
    connect(BackToToday1, &QAction::triggered, this, [this] { BackToToday1Click(BackToToday1); });

    // Once the status line shows a week, the hint in its place has nothing more to say.
    connect(E_Status, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!text.isEmpty())
            E_Status->setAccessibleDescription(QString());
    });
}

void TF_Main::BackToToday1Click(QObject* sender)
{
    ErrorDialogs::runCommand(this, [this, sender] {
        setDateFromProgram(D_Today, today());
        B_RefreshClick(sender);
    });
}

bool TF_Main::refuseUnfinishedDates()
{
    for (DateEdit* field : {D_LPDate, D_Today}) {
        if (field->holdsWholeDate())
            continue;
        // Nothing is saved or shown from a date she has not finished: the one she sees is not the one the
        // field could give.
        ErrorDialogs::showErrorBox(this,
                                   QStringLiteral("%1 holds no whole date: %2. Finish typing it, or pick "
                                                  "a day from its calendar (F4).")
                                       .arg(field->accessibleName(), field->entryReason()));
        return true;
    }
    return false;
}

void TF_Main::showStartHint(const std::optional<QDate>& saved)
{
    if (!saved || !saved->isValid()) {
        E_Status->setPlaceholderText(QStringLiteral("Set your last period, then Refresh"));
        E_Status->setToolTip(QString());
        E_Status->setAccessibleDescription(QString());
        return;
    }
    const QLocale& locale = m_state.locale();
    const QString date = locale.toString(*saved, mediumDatePattern(locale));
    const QString hint = QStringLiteral("Saved: %1. Press Refresh (F5) to see this week").arg(date);
    // The line is as wide as the window's design makes it: the hint is as much of the sentence as fits
    // whole, and the whole sentence is its tooltip and description.
    const QStringList shorter{hint, QStringLiteral("Saved: %1. Press Refresh (F5)").arg(date),
                              QStringLiteral("Saved: %1. Press F5").arg(date)};
    const QMargins margins = E_Status->textMargins();
    const int room = E_Status->width() - margins.left() - margins.right() - 4;
    QString shown = shorter.last();
    for (const QString& candidate : shorter) {
        if (E_Status->fontMetrics().horizontalAdvance(candidate) <= room) {
            shown = candidate;
            break;
        }
    }
    E_Status->setPlaceholderText(shown);
    E_Status->setToolTip(plainToolTip(hint));
    E_Status->setAccessibleDescription(hint);
}

void TF_Main::showLastPeriodNote()
{
    QString note;
    if (m_lastDating && effectiveLastPeriod(*m_lastDating) == D_LPDate->date()) {
        note = effectiveDateNote(*m_lastDating, m_state.locale());
    } else {
        // Restored with the date: the basis as it was saved.
        note = m_state.datingBasis();
        if (!note.isEmpty())
            note[0] = note[0].toUpper();
    }
    D_LPDate->setNote(note);
}

} // namespace orvella
