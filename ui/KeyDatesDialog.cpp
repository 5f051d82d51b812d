#include "ui/KeyDatesDialog.h"

#include "core/IcsCalendar.h"
#include "ui/AccessKeys.h"
#include "ui/ErrorDialogs.h"
#include "ui/Fonts.h"
#include "ui/KeyDatesDocument.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

namespace orvella {

KeyDatesDialog::KeyDatesDialog(QDate lastPeriod, const QString& datingBasis, const QLocale& locale,
                               QWidget* parent)
    : QDialog(parent), m_lastPeriod(lastPeriod), m_dates(keyDates(lastPeriod)),
      m_document(keyDatesDocument(m_dates, lastPeriod, datingBasis, locale, windowFont(9)))
{
    setObjectName(QStringLiteral("KeyDatesDialog"));
    setWindowTitle(QStringLiteral("Key Dates"));
    setLocale(locale);

    m_list = new QTextBrowser(this);
    m_list->setObjectName(QStringLiteral("KeyDatesList"));
    m_list->setAccessibleName(QStringLiteral("Key dates"));
    m_list->setOpenLinks(false);
    m_list->setDocument(m_document.get());
    m_list->setMinimumSize(640, 520);

    const QStringList captions =
        withAccessKeys({QStringLiteral("Close"), QStringLiteral("Export..."), QStringLiteral("Print...")});
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(captions[0]);
    auto* exportButton = buttons->addButton(captions[1], QDialogButtonBox::ActionRole);
    exportButton->setObjectName(QStringLiteral("ExportButton"));
    exportButton->setToolTip(QStringLiteral("Save the dates as a calendar file (.ics) for your calendar"));
    auto* printButton = buttons->addButton(captions[2], QDialogButtonBox::ActionRole);
    printButton->setObjectName(QStringLiteral("PrintButton"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(exportButton, &QPushButton::clicked, this, [this] { exportCalendar(); });
    connect(printButton, &QPushButton::clicked, this, [this] { print(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
}

KeyDatesDialog::~KeyDatesDialog()
{
    // The list shows the document; it must let go of it before the document goes.
    m_list->setDocument(nullptr);
}

void KeyDatesDialog::exportCalendar()
{
    ErrorDialogs::runCommand(this, [this] {
        QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (folder.isEmpty() || !QDir(folder).exists())
            folder = QDir::homePath();
        QFileDialog chooser(this, QStringLiteral("Export Key Dates"), folder,
                            QStringLiteral("Calendar files (*.ics)"));
        chooser.setObjectName(QStringLiteral("ExportFileDialog"));
        chooser.setAcceptMode(QFileDialog::AcceptSave);
        chooser.setDefaultSuffix(QStringLiteral("ics"));
        chooser.selectFile(
            QStringLiteral("Key dates %1.ics").arg(dueDate(m_lastPeriod).toString(Qt::ISODate)));
        if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
            return;
        saveIcsFile(chooser.selectedFiles().constFirst(),
                    icsCalendar(keyDateEvents(m_dates, m_lastPeriod), QDateTime::currentDateTimeUtc()));
    });
}

QPrinter& KeyDatesDialog::printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

void KeyDatesDialog::print()
{
    ErrorDialogs::runCommand(this, [this] {
        QPrintDialog dialog(&printer(), this);
        dialog.setObjectName(QStringLiteral("PrintDialog"));
        dialog.setWindowTitle(QStringLiteral("Print Key Dates"));
        m_printer->setDocName(
            QStringLiteral("Key dates, due %1").arg(dueDate(m_lastPeriod).toString(Qt::ISODate)));
        if (dialog.exec() == QDialog::Accepted)
            printTo(*m_printer);
    });
}

void KeyDatesDialog::printTo(QPrinter& printer) const
{
    m_document->print(&printer);
}

} // namespace orvella
