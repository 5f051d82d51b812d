#include "ui/DueDateDialog.h"

#include "core/DateValue.h"
#include "core/ShortDate.h"
#include "ui/AccessKeys.h"
#include "ui/DateEdit.h"
#include "ui/NumberBox.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <iterator>

namespace orvella {

namespace {

constexpr std::array kBases{DatingBasis::LastPeriod, DatingBasis::Conception, DatingBasis::Transfer,
                            DatingBasis::Scan, DatingBasis::GivenDueDate};

// Object names for the inputs of each basis, in the order of kBases.
constexpr std::array kBasisNames{"LastPeriodBasis", "ConceptionBasis", "TransferBasis", "ScanBasis",
                                 "GivenDueDateBasis"};
constexpr std::array kDateNames{"LastPeriodDate", "ConceptionDate", "TransferDate", "ScanDate",
                                "GivenDueDate"};
constexpr std::array kReasonNames{"LastPeriodReason", "ConceptionReason", "TransferReason", "ScanReason",
                                  "GivenDueDateReason"};

// Wide enough for a reason of two or three lines beside the inputs.
constexpr int kReasonWidth = 240;

int indexOf(DatingBasis basis)
{
    return static_cast<int>(basis);
}

NumberBox* numberBox(const char* name, int minimum, int maximum, const QString& suffix,
                     const QString& accessible, QWidget* parent)
{
    auto* box = new NumberBox(minimum, maximum, parent);
    box->setObjectName(QLatin1String(name));
    box->setSuffix(suffix);
    box->setAccessibleName(accessible);
    return box;
}

QLabel* buddyLabel(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

DueDateDialog::DueDateDialog(const Dating& start, QDate today, QDate currentDate, const QLocale& locale,
                             QWidget* parent)
    : QDialog(parent), m_today(today), m_currentDate(currentDate), m_locale(locale)
{
    setObjectName(QStringLiteral("DueDateDialog"));
    setWindowTitle(QStringLiteral("Due Date"));
    setLocale(locale);

    // Access keys for the whole dialog at once, the buttons' first, so no two controls share one.
    const QStringList captions = withAccessKeys({
        QStringLiteral("OK"),
        QStringLiteral("Cancel"),
        QStringLiteral("First day of the last period"),
        QStringLiteral("Conception or ovulation"),
        QStringLiteral("IVF embryo transfer"),
        QStringLiteral("Scan"),
        QStringLiteral("Due date from a midwife or doctor"),
        QStringLiteral("Cycle length:"),
        QStringLiteral("Embryo age:"),
        QStringLiteral("Age at the scan:"),
    });

    auto* intro = new QLabel(QStringLiteral("Work out the due date from the dating you have:"), this);

    auto* grid = new QGridLayout;
    m_bases = new QButtonGroup(this);
    for (std::size_t i = 0; i < kBases.size(); ++i) {
        const int row = static_cast<int>(i);
        auto* radio = new QRadioButton(captions[row + 2], this);
        radio->setObjectName(QLatin1String(kBasisNames[i]));
        m_bases->addButton(radio, row);
        auto* date = new DateEdit(0.0, locale, this);
        date->setObjectName(QLatin1String(kDateNames[i]));
        date->setAccessibleName(radio->text().remove(u'&'));
        m_dates[i] = date;
        auto* reason = new QLabel(this);
        reason->setObjectName(QLatin1String(kReasonNames[i]));
        // Reasons name her own dates and numbers: plain text, never markup.
        reason->setTextFormat(Qt::PlainText);
        reason->setWordWrap(true);
        reason->setFixedWidth(kReasonWidth);
        m_reasons[i] = reason;
        grid->addWidget(radio, row, 0);
        grid->addWidget(date, row, 1);
        grid->addWidget(reason, row, 4);
    }
    m_dates[0]->setDate(start.lastPeriod);
    m_dates[1]->setDate(start.conception);
    m_dates[2]->setDate(start.transfer);
    m_dates[3]->setDate(start.scan);
    m_dates[4]->setDate(start.givenDueDate);

    m_cycleLength = numberBox("CycleLength", kMinCycleLength, kMaxCycleLength, QStringLiteral(" days"),
                              QStringLiteral("Cycle length"), this);
    m_cycleLength->setValue(start.cycleLength);
    m_embryoAge = new QComboBox(this);
    m_embryoAge->setObjectName(QStringLiteral("EmbryoAge"));
    // Named for what it asks, not for the day it shows.
    m_embryoAge->setAccessibleName(QStringLiteral("Embryo age"));
    for (const int days : kEmbryoAges)
        m_embryoAge->addItem(QStringLiteral("Day %1").arg(days), days);
    m_embryoAge->setCurrentIndex(std::max(0, m_embryoAge->findData(start.embryoAge)));
    m_scanWeeks = numberBox("ScanWeeks", 0, kMaxScanWeeks, QStringLiteral(" weeks"),
                            QStringLiteral("Weeks at the scan"), this);
    m_scanWeeks->setValue(start.scanAge.weeks);
    m_scanDays =
        numberBox("ScanDays", 0, 6, QStringLiteral(" days"), QStringLiteral("Days at the scan"), this);
    m_scanDays->setValue(start.scanAge.days);

    // Each label goes grey with its input.
    const auto labelled = [this, grid](const QString& caption, QWidget* input, DatingBasis basis) {
        auto* label = buddyLabel(caption, input, this);
        connect(this, &DueDateDialog::basisChanged, label,
                [label, basis](DatingBasis chosen) { label->setEnabled(chosen == basis); });
        grid->addWidget(label, indexOf(basis), 2);
    };
    labelled(captions[7], m_cycleLength, DatingBasis::LastPeriod);
    grid->addWidget(m_cycleLength, indexOf(DatingBasis::LastPeriod), 3);
    labelled(captions[8], m_embryoAge, DatingBasis::Transfer);
    grid->addWidget(m_embryoAge, indexOf(DatingBasis::Transfer), 3);
    labelled(captions[9], m_scanWeeks, DatingBasis::Scan);
    auto* scanAge = new QHBoxLayout;
    scanAge->addWidget(m_scanWeeks);
    scanAge->addWidget(m_scanDays);
    grid->addLayout(scanAge, indexOf(DatingBasis::Scan), 3);
    grid->setColumnStretch(4, 1);

    m_result = new QLabel(this);
    m_result->setObjectName(QStringLiteral("Result"));
    m_result->setTextFormat(Qt::RichText);
    m_result->setWordWrap(true);

    m_guidance = new QLabel(this);
    m_guidance->setObjectName(QStringLiteral("Guidance"));
    m_guidance->setTextFormat(Qt::PlainText);
    m_guidance->setWordWrap(true);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = m_buttons->button(QDialogButtonBox::Ok);
    m_ok->setText(captions[0]);
    m_buttons->button(QDialogButtonBox::Cancel)->setText(captions[1]);
    // Enter takes the dating whichever input she is in; Esc, like Cancel, changes nothing.
    m_ok->setDefault(true);
    m_buttons->button(QDialogButtonBox::Cancel)->setAutoDefault(false);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(grid);
    layout->addSpacing(6);
    layout->addWidget(m_result);
    layout->addWidget(m_guidance);
    layout->addWidget(m_buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Each basis's own inputs follow its choice in the tab order.
    QList<QWidget*> order;
    for (std::size_t i = 0; i < kBases.size(); ++i) {
        order << m_bases->button(static_cast<int>(i)) << m_dates[i];
        if (kBases[i] == DatingBasis::LastPeriod)
            order << m_cycleLength;
        else if (kBases[i] == DatingBasis::Transfer)
            order << m_embryoAge;
        else if (kBases[i] == DatingBasis::Scan)
            order << m_scanWeeks << m_scanDays;
    }
    order << m_ok << m_buttons->button(QDialogButtonBox::Cancel);
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    m_bases->button(indexOf(start.basis))->setChecked(true);
    connect(m_bases, &QButtonGroup::idToggled, this, [this] { updateResult(); });
    for (DateEdit* date : m_dates) {
        connect(date, &QDateEdit::dateChanged, this, [this] { updateResult(); });
        connect(date, &DateEdit::entryChanged, this, [this] { updateResult(); });
    }
    for (NumberBox* box : {m_cycleLength, m_scanWeeks, m_scanDays}) {
        // Typing shows in the text at once; the arrows and the program change the value.
        connect(box, &NumberBox::edited, this, [this] { updateResult(); });
        connect(box, &QSpinBox::valueChanged, this, [this] { updateResult(); });
    }
    connect(m_embryoAge, &QComboBox::currentIndexChanged, this, [this] { updateResult(); });
    updateResult();
    // She starts on the dating she has, and the arrows change it.
    m_bases->checkedButton()->setFocus();
}

DueDateDialog::~DueDateDialog() = default;

Dating DueDateDialog::dating() const
{
    Dating dating;
    const int chosen = m_bases->checkedId();
    dating.basis = chosen >= 0 ? kBases[static_cast<std::size_t>(chosen)] : DatingBasis::LastPeriod;
    dating.lastPeriod = m_dates[0]->date();
    dating.conception = m_dates[1]->date();
    dating.transfer = m_dates[2]->date();
    dating.scan = m_dates[3]->date();
    dating.givenDueDate = m_dates[4]->date();
    dating.cycleLength = m_cycleLength->value();
    dating.embryoAge = m_embryoAge->currentData().toInt();
    dating.scanAge = {m_scanWeeks->value(), m_scanDays->value()};
    return dating;
}

QWidget* DueDateDialog::inputFor(DatingInput input, DatingBasis basis) const
{
    switch (input) {
    case DatingInput::Date:
        break;
    case DatingInput::CycleLength:
        return m_cycleLength;
    case DatingInput::EmbryoAge:
        return m_embryoAge;
    case DatingInput::ScanAge:
        return m_scanWeeks;
    }
    return m_dates[static_cast<std::size_t>(indexOf(basis))];
}

std::optional<DueDateDialog::Refusal> DueDateDialog::refusal(const Dating& current) const
{
    // What she is still typing comes first: until then the numbers behind it are not hers.
    DateEdit* date = m_dates[static_cast<std::size_t>(indexOf(current.basis))];
    if (!date->holdsWholeDate())
        return Refusal{date, date->entryProblem()};
    const auto unfinished = [](NumberBox* box, const QString& what) -> std::optional<Refusal> {
        if (box->holdsNumber())
            return std::nullopt;
        return Refusal{
            box, QStringLiteral("Type the %1 (%2 to %3).").arg(what).arg(box->lowest()).arg(box->highest())};
    };
    if (current.basis == DatingBasis::LastPeriod) {
        if (auto typing = unfinished(m_cycleLength, QStringLiteral("cycle length in days")))
            return typing;
    } else if (current.basis == DatingBasis::Scan) {
        if (auto typing = unfinished(m_scanWeeks, QStringLiteral("weeks at the scan")))
            return typing;
        if (auto typing = unfinished(m_scanDays, QStringLiteral("days at the scan")))
            return typing;
    }
    if (const std::optional<DatingRefusal> refused =
            datingRefusal(current, m_today, m_currentDate, m_locale)) {
        QWidget* input = inputFor(refused->input, current.basis);
        // A days figure past 6 is the days box's to answer for.
        if (refused->input == DatingInput::ScanAge && !m_scanDays->inRange() && m_scanWeeks->inRange())
            input = m_scanDays;
        return Refusal{input, refused->reason};
    }
    return std::nullopt;
}

void DueDateDialog::updateResult()
{
    const Dating current = dating();
    // Only the chosen basis's inputs are live, so it is plain which ones count.
    const int chosen = indexOf(current.basis);
    for (int i = 0; i < static_cast<int>(m_dates.size()); ++i)
        m_dates[static_cast<std::size_t>(i)]->setEnabled(i == chosen);
    m_cycleLength->setEnabled(current.basis == DatingBasis::LastPeriod);
    m_embryoAge->setEnabled(current.basis == DatingBasis::Transfer);
    m_scanWeeks->setEnabled(current.basis == DatingBasis::Scan);
    m_scanDays->setEnabled(current.basis == DatingBasis::Scan);
    emit basisChanged(current.basis);
    updateGuidance(current.basis);

    const std::optional<Refusal> refused = refusal(current);
    m_ok->setEnabled(!refused.has_value());
    if (refused) {
        m_result->setText(QStringLiteral("No due date yet: %1").arg(refused->reason.toHtmlEscaped()));
        showReason(refused, QStringLiteral("No due date yet: %1").arg(refused->reason));
        return;
    }
    // The due date stands out; the age on the today date and the last period it counts from follow.
    const QDate lastPeriod = effectiveLastPeriod(current);
    const PregnancyFacts facts = pregnancyFacts(lastPeriod, m_today);
    const FactLines lines = pregnancyFactLines(facts, m_locale);
    QStringList details;
    if (lastPeriod < m_today && !facts.postTerm) {
        details << QStringLiteral("%1 on %2")
                       .arg(lines.age, m_locale.toString(m_today, shortDatePattern(m_locale)));
    }
    details << QStringLiteral("Counted from a last period of %1")
                   .arg(m_locale.toString(lastPeriod, QLocale::LongFormat));
    m_result->setText(QStringLiteral("<b>%1</b><br>%2")
                          .arg(lines.dueDate.toHtmlEscaped(),
                               details.join(u'\n').toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"))));
    showReason(std::nullopt, (QStringList{lines.dueDate} << details).join(QStringLiteral(". ")));
}

void DueDateDialog::showReason(const std::optional<Refusal>& refused, const QString& result)
{
    const int chosen = m_bases->checkedId();
    for (int i = 0; i < static_cast<int>(m_reasons.size()); ++i)
        m_reasons[static_cast<std::size_t>(i)]->setText(refused && i == chosen ? refused->reason : QString());
    // A screen reader hears the reason, or the result, as the description of the input she is in: it
    // changes as she types, and is spoken for the input that has focus.
    for (DateEdit* date : m_dates)
        date->setNote(result);
    for (QWidget* input : {static_cast<QWidget*>(m_cycleLength), static_cast<QWidget*>(m_embryoAge),
                           static_cast<QWidget*>(m_scanWeeks), static_cast<QWidget*>(m_scanDays)}) {
        const QString description = refused && refused->input == input ? refused->reason : result;
        if (input->accessibleDescription() != description)
            input->setAccessibleDescription(description);
    }
}

void DueDateDialog::updateGuidance(DatingBasis basis)
{
    QString text;
    switch (basis) {
    case DatingBasis::Scan:
        text =
            m_scanWeeks->value() >= 24
                ? QStringLiteral("A scan at 24 weeks or later dates a pregnancy poorly: if you have an "
                                 "earlier dating, from an earlier scan or an IVF transfer, keep that one.")
                : QStringLiteral("An early scan dates a pregnancy best. A scan at 24 weeks or later dates it "
                                 "poorly, so keep an earlier dating if you have one, and after IVF keep the "
                                 "transfer date.");
        break;
    case DatingBasis::Transfer:
        text = QStringLiteral("After IVF, the transfer date is the dating to keep, even when a later scan "
                              "measures differently (ACOG Committee Opinion 700).");
        break;
    default:
        text = QStringLiteral("Dated by an early scan? Keep that dating: later scans do not usually change "
                              "it. After IVF, keep the dating from the embryo transfer.");
        break;
    }
    m_guidance->setText(text);
}

} // namespace orvella
