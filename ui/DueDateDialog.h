#pragma once

#include "core/Dating.h"

#include <QDate>
#include <QDialog>
#include <QLocale>

#include <array>

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QSpinBox;

namespace orvella {

class DateEdit;

// Works out the last period from whichever dating she has: her last period and cycle length, a
// conception date, an IVF transfer, a scan, or the due date she was given. Shows the due date that
// results as she types. OK is offered only while the inputs give a date the last-period field can hold.
class DueDateDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DueDateDialog)

public:
    // `start` fills every input; `today` is the today field, for the age shown with the result.
    DueDateDialog(const Dating& start, QDate today, const QLocale& locale, QWidget* parent = nullptr);
    ~DueDateDialog() override;

    // The inputs as they stand, the chosen basis included.
    Dating dating() const;

signals:
    void basisChanged(DatingBasis basis);

private:
    void updateResult();

    QDate m_today;
    QLocale m_locale;
    QButtonGroup* m_bases = nullptr;
    // One date per basis, in the order of DatingBasis.
    std::array<DateEdit*, 5> m_dates{};
    QSpinBox* m_cycleLength = nullptr;
    QComboBox* m_embryoAge = nullptr;
    QSpinBox* m_scanWeeks = nullptr;
    QSpinBox* m_scanDays = nullptr;
    QLabel* m_result = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};

} // namespace orvella
