#include "ui/Keeps.h"

#include "ui/ErrorDialogs.h"
#include "ui/ForgetQuestion.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFontMetrics>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <optional>
#include <utility>

namespace orvella {

namespace {

// Wide enough for a path under a home folder on one line, narrow enough for any screen.
constexpr int kTextWidth = 420;

QLabel* plainLabel(const char* name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    // What the file holds is shown as written; "<b>" in it is text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setText(text);
    return label;
}

} // namespace

TF_Keeps::TF_Keeps(Reader read, Forgetter forget, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_read(std::move(read)), m_forget(std::move(forget))
{
    setObjectName(QStringLiteral("F_Keeps"));
    setWindowTitle(QStringLiteral("What Orvella Keeps"));

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    L_Where = plainLabel("L_Where",
                         QStringLiteral("Orvella keeps what you enter in one file on this computer:"), this);
    layout->addWidget(L_Where);
    E_Path = new QLineEdit(this);
    E_Path->setObjectName(QStringLiteral("E_Path"));
    E_Path->setReadOnly(true);
    E_Path->setAccessibleName(QStringLiteral("Data file"));
    E_Path->setMinimumWidth(kTextWidth);
    layout->addWidget(E_Path);
    layout->addSpacing(8);

    L_What = plainLabel("L_What", QStringLiteral("What the file holds about you:"), this);
    layout->addWidget(L_What);
    m_entries = new QFormLayout;
    m_entries->setRowWrapPolicy(QFormLayout::WrapLongRows);
    m_entries->setContentsMargins(16, 0, 0, 0);
    layout->addLayout(m_entries);
    L_Nothing = plainLabel("L_Nothing", QStringLiteral("No date of yours: nothing has been saved."), this);
    L_Nothing->setContentsMargins(16, 0, 0, 0);
    layout->addWidget(L_Nothing);
    layout->addSpacing(4);
    layout->addWidget(plainLabel("L_Texts",
                                 QStringLiteral("The same file holds the week texts that came with Orvella; "
                                                "they say nothing about you."),
                                 this));
    layout->addSpacing(8);

    L_Sent = plainLabel("L_Sent",
                        QStringLiteral("Nothing is sent anywhere. Orvella has no network code and never "
                                       "connects to the internet. The links in the About box open your own "
                                       "browser or mail program, and only when you click them."),
                        this);
    layout->addWidget(L_Sent);
    for (QLabel* label : findChildren<QLabel*>())
        label->setFixedWidth(kTextWidth);
    layout->addSpacing(8);

    auto* buttons = new QDialogButtonBox(this);
    B_Forget = buttons->addButton(QStringLiteral("&Forget My Dates"), QDialogButtonBox::DestructiveRole);
    B_Forget->setObjectName(QStringLiteral("B_Forget"));
    B_Close = buttons->addButton(QDialogButtonBox::Close);
    B_Close->setObjectName(QStringLiteral("B_Close"));
    // Enter closes; forgetting always takes a deliberate click and a second yes.
    B_Forget->setAutoDefault(false);
    B_Close->setDefault(true);
    layout->addWidget(buttons);
    connect(B_Forget, &QPushButton::clicked, this, [this] { B_ForgetClick(B_Forget); });
    connect(B_Close, &QPushButton::clicked, this, [this] { B_CloseClick(B_Close); });

    showEntries();
    B_Close->setFocus();
}

TF_Keeps::~TF_Keeps() = default;

void TF_Keeps::showEntries()
{
    const KeptAboutHer kept = m_read();
    E_Path->setText(QDir::toNativeSeparators(kept.dataFilePath));
    E_Path->setCursorPosition(0);

    while (m_entries->rowCount() > 0)
        m_entries->removeRow(0);
    const QFontMetrics metrics(font());
    const std::array<std::pair<QString, const std::optional<QString>*>, 7> entries{{
        {QStringLiteral("The first day of your last period:"), &kept.savedText},
        {QStringLiteral("The same date in international form:"), &kept.keptIsoDate},
        {QStringLiteral("How that date was worked out:"), &kept.datingBasis},
        {QStringLiteral("Whose schedule the key dates follow:"), &kept.schedule},
        {QStringLiteral("The id of your exported key dates:"), &kept.calendarId},
        {QStringLiteral("How you said the pregnancy ended:"), &kept.outcome},
        {QStringLiteral("The day it ended:"), &kept.outcomeDate},
    }};
    int shown = 0;
    for (const auto& [what, value] : entries) {
        if (!value->has_value() || (*value)->isEmpty())
            continue;
        // Orvella writes short lines here; anything longer came from elsewhere and is cut to fit.
        const QString text = metrics.elidedText(**value, Qt::ElideRight, kTextWidth / 2);
        auto* caption = plainLabel("L_Entry", what, this);
        caption->setWordWrap(false);
        m_entries->addRow(caption, plainLabel("L_Value", text, this));
        ++shown;
    }
    L_Nothing->setVisible(shown == 0);
    B_Forget->setEnabled(shown > 0);
}

void TF_Keeps::B_ForgetClick(QObject* /*sender*/)
{
    if (!askToForgetDates(this))
        return;
    // A failed write changed nothing, so what is shown still holds.
    bool forgotten = false;
    ErrorDialogs::runCommand(this, [this, &forgotten] {
        m_forget();
        forgotten = true;
    });
    if (forgotten)
        showEntries();
}

void TF_Keeps::B_CloseClick(QObject* /*sender*/)
{
    accept();
}

} // namespace orvella
