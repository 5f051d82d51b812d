#include "ui/PregnancyEndedDialog.h"

#include "core/ShortDate.h"
#include "ui/DateEdit.h"
#include "ui/ForgetQuestion.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvella {

namespace {

// Wide enough for the reason beside the date on two lines at most.
constexpr int kProblemWidth = 200;
// The date and the note under the choices stand indented, under the words of the radio buttons.
constexpr int kIndent = 22;

QLabel* wrappedLabel(const char* name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setText(text);
    return label;
}

QRadioButton* radio(const char* name, const QString& caption, QWidget* parent)
{
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

PregnancyEndedDialog::PregnancyEndedDialog(const PregnancyEnd& current, QDate lastPeriod, QDate today,
                                           const QLocale& locale, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_lastPeriod(lastPeriod), m_today(today), m_locale(locale)
{
    setObjectName(QStringLiteral("F_Ended"));
    setWindowTitle(QStringLiteral("Pregnancy Ended"));
    setLocale(locale);

    auto* intro = wrappedLabel("L_Intro",
                               QStringLiteral("If your pregnancy is over, you can tell Orvella here. It then "
                                              "stops counting the weeks; the week texts stay for you to "
                                              "look through whenever you wish."),
                               this);

    RB_Born = radio("RB_Born", QStringLiteral("My &baby was born"), this);
    RB_Ended = radio("RB_Ended", QStringLiteral("My pregnancy has &ended"), this);
    RB_Forget = radio("RB_Forget", QStringLiteral("&Forget my dates"), this);
    m_choices = new QButtonGroup(this);
    m_choices->addButton(RB_Born, static_cast<int>(Choice::Born));
    m_choices->addButton(RB_Ended, static_cast<int>(Choice::Ended));
    m_choices->addButton(RB_Forget, static_cast<int>(Choice::Forget));

    D_EndDate = new DateEdit(0.0, locale, this);
    D_EndDate->setObjectName(QStringLiteral("D_EndDate"));
    D_EndDate->setAccessibleName(QStringLiteral("Date"));
    L_EndDate = new QLabel(QStringLiteral("&Date:"), this);
    L_EndDate->setObjectName(QStringLiteral("L_EndDate"));
    L_EndDate->setBuddy(D_EndDate);
    L_DateProblem = wrappedLabel("L_DateProblem", QString(), this);
    L_DateProblem->setFixedWidth(kProblemWidth);

    auto* forgetNote = wrappedLabel(
        "L_ForgetNote",
        QStringLiteral("Orvella asks you once more before it removes your dates from this computer."), this);

    auto* dateRow = new QGridLayout;
    dateRow->setContentsMargins(kIndent, 0, 0, 0);
    dateRow->addWidget(L_EndDate, 0, 0);
    dateRow->addWidget(D_EndDate, 0, 1);
    dateRow->addWidget(L_DateProblem, 0, 2);
    dateRow->setColumnStretch(3, 1);
    forgetNote->setContentsMargins(kIndent, 0, 0, 0);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    B_OK = buttons->button(QDialogButtonBox::Ok);
    B_OK->setObjectName(QStringLiteral("B_OK"));
    B_Cancel = buttons->button(QDialogButtonBox::Cancel);
    B_Cancel->setObjectName(QStringLiteral("B_Cancel"));
    B_OK->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &PregnancyEndedDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addSpacing(6);
    layout->addWidget(RB_Born);
    layout->addWidget(RB_Ended);
    layout->addLayout(dateRow);
    layout->addSpacing(6);
    layout->addWidget(RB_Forget);
    layout->addWidget(forgetNote);
    layout->addSpacing(6);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The words wrap at the width the choices and the date row need, not at a label's whim.
    intro->setFixedWidth(kIndent + kProblemWidth * 2);
    forgetNote->setFixedWidth(kIndent + kProblemWidth * 2 - kIndent);

    if (current.outcome == PregnancyOutcome::Born)
        RB_Born->setChecked(true);
    else if (current.outcome == PregnancyOutcome::Ended)
        RB_Ended->setChecked(true);
    D_EndDate->setDate(current.isOngoing() ? today : current.date);

    connect(m_choices, &QButtonGroup::idToggled, this, [this] { update(); });
    connect(D_EndDate, &QDateEdit::dateChanged, this, [this] { update(); });
    update();

    // Focus starts on the choice she made before, or on the first one.
    QAbstractButton* first = m_choices->checkedButton();
    (first != nullptr ? first : RB_Born)->setFocus();
}

PregnancyEndedDialog::~PregnancyEndedDialog() = default;

PregnancyEndedDialog::Choice PregnancyEndedDialog::choice() const
{
    const int id = m_choices->checkedId();
    return id < 0 ? Choice::None : static_cast<Choice>(id);
}

PregnancyEnd PregnancyEndedDialog::end() const
{
    switch (choice()) {
    case Choice::Born:
        return {PregnancyOutcome::Born, D_EndDate->date()};
    case Choice::Ended:
        return {PregnancyOutcome::Ended, D_EndDate->date()};
    case Choice::None:
    case Choice::Forget:
        break;
    }
    return {};
}

void PregnancyEndedDialog::update()
{
    const Choice chosen = choice();
    const bool asksDate = chosen != Choice::Forget;
    L_EndDate->setEnabled(asksDate);
    D_EndDate->setEnabled(asksDate);

    const QDate day = D_EndDate->date();
    m_dateProblem.clear();
    if (asksDate && day < m_lastPeriod) {
        m_dateProblem = QStringLiteral("This is before the first day of your last period, %1.")
                            .arg(m_locale.toString(m_lastPeriod, shortDatePattern(m_locale)));
    } else if (asksDate && day > m_today) {
        m_dateProblem = QStringLiteral("This is after today.");
    }
    L_DateProblem->setText(m_dateProblem);
    D_EndDate->setAccessibleDescription(m_dateProblem);
    B_OK->setEnabled(chosen != Choice::None && m_dateProblem.isEmpty());
}

void PregnancyEndedDialog::accept()
{
    if (!B_OK->isEnabled())
        return;
    if (choice() == Choice::Forget && !askToForgetDates(this))
        return;
    QDialog::accept();
}

} // namespace orvella
