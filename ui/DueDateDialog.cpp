#include "ui/DueDateDialog.h"

#include "core/DateValue.h"
#include "core/ShortDate.h"
#include "ui/AccessKeys.h"
#include "ui/DateEdit.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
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

int indexOf(DatingBasis basis)
{
    return static_cast<int>(basis);
}

QSpinBox* spinBox(const char* name, int minimum, int maximum, const QString& suffix, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(minimum, maximum);
    box->setSuffix(suffix);
    return box;
}

QLabel* buddyLabel(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

DueDateDialog::DueDateDialog(const Dating& start, QDate today, const QLocale& locale, QWidget* parent)
    : QDialog(parent), m_today(today), m_locale(locale)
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
        auto* radio = new QRadioButton(captions[static_cast<qsizetype>(i) + 2], this);
        radio->setObjectName(QLatin1String(kBasisNames[i]));
        m_bases->addButton(radio, static_cast<int>(i));
        auto* date = new DateEdit(0.0, locale, this);
        date->setObjectName(QLatin1String(kDateNames[i]));
        date->setAccessibleName(radio->text().remove(u'&'));
        m_dates[i] = date;
        grid->addWidget(radio, static_cast<int>(i), 0);
        grid->addWidget(date, static_cast<int>(i), 1);
    }
    m_dates[0]->setDate(start.lastPeriod);
    m_dates[1]->setDate(start.conception);
    m_dates[2]->setDate(start.transfer);
    m_dates[3]->setDate(start.scan);
    m_dates[4]->setDate(start.givenDueDate);

    m_cycleLength = spinBox("CycleLength", kMinCycleLength, kMaxCycleLength, QStringLiteral(" days"), this);
    m_cycleLength->setValue(start.cycleLength);
    m_embryoAge = new QComboBox(this);
    m_embryoAge->setObjectName(QStringLiteral("EmbryoAge"));
    for (const int days : kEmbryoAges)
        m_embryoAge->addItem(QStringLiteral("Day %1").arg(days), days);
    m_embryoAge->setCurrentIndex(std::max(0, m_embryoAge->findData(start.embryoAge)));
    m_scanWeeks = spinBox("ScanWeeks", 0, kPostTermAgeDays / 7 + 2, QStringLiteral(" weeks"), this);
    m_scanWeeks->setValue(start.scanAge.weeks);
    m_scanDays = spinBox("ScanDays", 0, 6, QStringLiteral(" days"), this);
    m_scanDays->setValue(start.scanAge.days);
    m_scanWeeks->setAccessibleName(QStringLiteral("Weeks at the scan"));
    m_scanDays->setAccessibleName(QStringLiteral("Days at the scan"));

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

    auto* guidance = new QLabel(QStringLiteral("Dated by an early scan? Keep that dating: later scans do not "
                                               "usually change it."),
                                this);
    guidance->setObjectName(QStringLiteral("Guidance"));
    guidance->setWordWrap(true);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->button(QDialogButtonBox::Ok)->setText(captions[0]);
    m_buttons->button(QDialogButtonBox::Cancel)->setText(captions[1]);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(grid);
    layout->addSpacing(6);
    layout->addWidget(m_result);
    layout->addWidget(guidance);
    layout->addWidget(m_buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_bases->button(indexOf(start.basis))->setChecked(true);
    connect(m_bases, &QButtonGroup::idToggled, this, [this] { updateResult(); });
    for (DateEdit* date : m_dates)
        connect(date, &QDateEdit::dateChanged, this, [this] { updateResult(); });
    for (QSpinBox* box : {m_cycleLength, m_scanWeeks, m_scanDays})
        connect(box, &QSpinBox::valueChanged, this, [this] { updateResult(); });
    connect(m_embryoAge, &QComboBox::currentIndexChanged, this, [this] { updateResult(); });
    updateResult();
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

    const QDate lastPeriod = effectiveLastPeriod(current);
    const bool usable = isFieldDate(lastPeriod);
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(usable);
    if (!usable) {
        m_result->setText(QStringLiteral("These dates give no last period the calendar can show."));
        return;
    }
    // The due date stands out; the age on the today date and the last period it counts from follow.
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
}

} // namespace orvella
