#include "ui/KeepsDialog.h"

#include "ui/ErrorDialogs.h"
#include "ui/ForgetQuestion.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace orvella {

namespace {

// Wide enough for a path under a home folder on one line, narrow enough for any screen.
constexpr int kTextWidth = 420;
// Her entries sit this far in from the texts around them.
constexpr int kEntryIndent = 16;

// The width the widest word of a label's text needs, its margins included.
int widestWord(const QLabel* label)
{
    const QFontMetrics metrics(label->font());
    int widest = 0;
    for (const QString& word :
         label->text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    const QMargins margins = label->contentsMargins();
    return widest + margins.left() + margins.right() + 2;
}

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

KeepsDialog::KeepsDialog(Reader read, Forgetter forget, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_read(std::move(read)), m_forget(std::move(forget))
{
    setObjectName(QStringLiteral("F_Keeps"));
    setWindowTitle(QStringLiteral("What Orvella Keeps"));

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_layout = layout;

    L_Where = plainLabel("L_Where",
                         QStringLiteral("Orvella keeps what you enter in one file on this computer:"), this);
    layout->addWidget(L_Where);
    E_Path = new QLineEdit(this);
    E_Path->setObjectName(QStringLiteral("E_Path"));
    E_Path->setReadOnly(true);
    E_Path->setAccessibleName(QStringLiteral("Data file"));
    layout->addWidget(E_Path);
    layout->addSpacing(8);

    L_What = plainLabel("L_What", QStringLiteral("What the file holds about you:"), this);
    layout->addWidget(L_What);
    // Her entries go here, each caption above its value, so that a long value wraps under it rather than
    // off the side.
    m_entriesAt = layout->count();
    L_Nothing = plainLabel("L_Nothing", QStringLiteral("No date of yours: nothing has been saved."), this);
    L_Nothing->setContentsMargins(kEntryIndent, 0, 0, 0);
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
    connect(B_Forget, &QPushButton::clicked, this, [this] { forgetClicked(B_Forget); });
    connect(B_Close, &QPushButton::clicked, this, [this] { closeClicked(B_Close); });

    showEntries();
    B_Close->setFocus();
}

KeepsDialog::~KeepsDialog() = default;

void KeepsDialog::showEntries()
{
    const KeptAboutHer kept = m_read();
    E_Path->setText(QDir::toNativeSeparators(kept.dataFilePath));
    E_Path->setCursorPosition(0);

    qDeleteAll(m_entryLabels);
    m_entryLabels.clear();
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
        // Shown whole, however long: the value wraps under its caption.
        auto* caption = plainLabel("L_Entry", what, this);
        caption->setContentsMargins(kEntryIndent, 0, 0, 0);
        auto* shownValue = plainLabel("L_Value", **value, this);
        shownValue->setContentsMargins(kEntryIndent + 12, 0, 0, 4);
        for (QLabel* label : {caption, shownValue}) {
            m_layout->insertWidget(m_entriesAt + static_cast<int>(m_entryLabels.size()), label);
            m_entryLabels.append(label);
        }
        ++shown;
    }
    L_Nothing->setVisible(shown == 0);
    B_Forget->setEnabled(shown > 0);
    fitTexts();
}

void KeepsDialog::fitTexts()
{
    // Every text as wide as the widest thing to show whole: the path, however deep the folder, and the
    // longest word of any text. One width for all of them, since a layout works out the height of a
    // wrapped text for the width it gives the column, not for a narrower width the text may have.
    const QMargins pathMargins = E_Path->textMargins();
    int width = std::max(kTextWidth, E_Path->fontMetrics().horizontalAdvance(E_Path->text()) +
                                         pathMargins.left() + pathMargins.right() + 16);
    const QList<QLabel*> labels = findChildren<QLabel*>();
    for (const QLabel* label : labels)
        width = std::max(width, widestWord(label));
    for (QLabel* label : labels)
        label->setFixedWidth(width);
    E_Path->setFixedWidth(width);
}

void KeepsDialog::forgetClicked(QObject* /*sender*/)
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

void KeepsDialog::closeClicked(QObject* /*sender*/)
{
    accept();
}

} // namespace orvella
