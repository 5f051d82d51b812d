#pragma once

#include "core/Dating.h"

#include <QDate>
#include <QDialog>
#include <QLocale>

#include <array>
#include <optional>

class QButtonGroup;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QPushButton;

namespace orvella {

class DateEdit;
class NumberBox;

// Works out the last period from whichever dating she has: her last period and cycle length, a
// conception date, an IVF transfer, a scan, or the due date she was given. Shows the due date that
// results as she types. Every input shows what it holds and holds what it shows; an input that cannot
// be used says why beside it, and OK waits until every input of the chosen dating can be.
class DueDateDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DueDateDialog)

public:
    // `start` fills every input; `today` is the today field, which the result is counted to, and
    // `currentDate` the calendar's today, which no conception, transfer or scan comes after.
    DueDateDialog(const Dating& start, QDate today, QDate currentDate, const QLocale& locale,
                  QWidget* parent = nullptr);
    ~DueDateDialog() override;

    // The inputs as they stand, the chosen basis included.
    Dating dating() const;

signals:
    void basisChanged(DatingBasis basis);

private:
    struct Refusal
    {
        QWidget* input = nullptr;
        QString reason;
    };

    void updateResult();
    // Why the chosen dating cannot be taken as the inputs stand, and the input it is about.
    std::optional<Refusal> refusal(const Dating& current) const;
    void showReason(const std::optional<Refusal>& refused, const QString& result);
    void updateGuidance(DatingBasis basis);
    QWidget* inputFor(DatingInput input, DatingBasis basis) const;

    QDate m_today;
    QDate m_currentDate;
    QLocale m_locale;
    QButtonGroup* m_bases = nullptr;
    // One date and one reason per basis, in the order of DatingBasis.
    std::array<DateEdit*, 5> m_dates{};
    std::array<QLabel*, 5> m_reasons{};
    NumberBox* m_cycleLength = nullptr;
    QComboBox* m_embryoAge = nullptr;
    NumberBox* m_scanWeeks = nullptr;
    NumberBox* m_scanDays = nullptr;
    QLabel* m_result = nullptr;
    QLabel* m_guidance = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
    QPushButton* m_ok = nullptr;
};

} // namespace orvella
