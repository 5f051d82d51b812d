#pragma once

#include "core/SavedDate.h"

#include <QDate>
#include <QDialog>
#include <QLocale>

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;

namespace orvella {

class DateEdit;

// Where she tells Orvella that her pregnancy is over: her baby was born, or the pregnancy has ended,
// on a day from the last period to today; or she forgets her dates. Nothing more is asked. OK is
// offered only with a choice made and, for the first two, a day in that span; for another day the
// reason stands beside the date.
class PregnancyEndedDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PregnancyEndedDialog)

public:
    enum class Choice
    {
        None,
        Born,
        Ended,
        Forget
    };

    // `current` is what she said before, chosen again with its day; otherwise nothing is chosen and
    // the day is `today`.
    PregnancyEndedDialog(const PregnancyEnd& current, QDate lastPeriod, QDate today, const QLocale& locale,
                         QWidget* parent = nullptr);
    ~PregnancyEndedDialog() override;

    Choice choice() const;
    // How the pregnancy ended, for Born and Ended; ongoing for the other choices.
    PregnancyEnd end() const;
    // Why the day cannot be taken; empty when it can, or when no day is asked for.
    const QString& dateProblem() const { return m_dateProblem; }

    // Forget my dates asks its question first; the dialog stays open when she says no.
    void accept() override;

private:
    void update();

    QDate m_lastPeriod;
    QDate m_today;
    QLocale m_locale;
    QString m_dateProblem;

    QButtonGroup* m_choices = nullptr;
    QRadioButton* RB_Born = nullptr;
    QRadioButton* RB_Ended = nullptr;
    QRadioButton* RB_Forget = nullptr;
    QLabel* L_EndDate = nullptr;
    DateEdit* D_EndDate = nullptr;
    QLabel* L_DateProblem = nullptr;
    QPushButton* B_OK = nullptr;
    QPushButton* B_Cancel = nullptr;
};

} // namespace orvella
