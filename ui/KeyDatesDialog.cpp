#include "ui/KeyDatesDialog.h"

#include "core/ExportFile.h"
#include "core/IcsCalendar.h"
#include "ui/AccessKeys.h"
#include "ui/ErrorDialogs.h"
#include "ui/Fonts.h"
#include "ui/KeyDatesDocument.h"
#include "ui/KeyDatesTable.h"
#include "ui/PaperSize.h"
#include "ui/ScreenFit.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <array>

namespace orvella {

namespace {

QLabel* plainLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    // Dates, the dating basis and paths come from the locale, the data file and the disk: never markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

constexpr std::array kSchedules{CareSchedule::UK, CareSchedule::US, CareSchedule::General};

} // namespace

KeyDatesDialog::KeyDatesDialog(KeyDatesContext context, QWidget* parent)
    : QDialog(parent), m_context(std::move(context)), m_clock([] { return QDateTime::currentDateTimeUtc(); })
{
    setObjectName(QStringLiteral("KeyDatesDialog"));
    setWindowTitle(QStringLiteral("Key Dates"));
    setLocale(m_context.locale);
    setSizeGripEnabled(true);

    const QStringList captions = withAccessKeys(
        {QStringLiteral("Schedule of care:"), QStringLiteral("Include dates already past, marked as past"),
         QStringLiteral("Remind me the day before each date"), QStringLiteral("Export..."),
         QStringLiteral("Print..."), QStringLiteral("Close")});

    m_heading = plainLabel(this, "KeyDatesHeading");
    QFont headingFont = m_heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.3);
    m_heading->setFont(headingFont);
    m_intro = plainLabel(this, "KeyDatesIntro");

    m_scheduleLabel = new QLabel(captions[0], this);
    m_schedule = new QComboBox(this);
    m_schedule->setObjectName(QStringLiteral("ScheduleChoice"));
    for (const CareSchedule schedule : kSchedules)
        m_schedule->addItem(scheduleName(schedule), static_cast<int>(schedule));
    m_schedule->setCurrentIndex(m_schedule->findData(static_cast<int>(m_context.schedule)));
    m_scheduleLabel->setBuddy(m_schedule);
    m_schedule->setAccessibleName(QStringLiteral("Schedule of care"));
    m_schedule->setToolTip(QStringLiteral("Whose usual checks and vaccines the list follows: the UK's, the "
                                          "US's, or only those that hold everywhere"));
    auto* scheduleRow = new QHBoxLayout;
    scheduleRow->addWidget(m_scheduleLabel);
    scheduleRow->addWidget(m_schedule);
    scheduleRow->addStretch();

    m_list = makeKeyDatesTable(this);
    m_list->setObjectName(QStringLiteral("KeyDatesList"));
    m_list->setAccessibleName(QStringLiteral("Key dates"));
    m_list->setMinimumHeight(m_list->fontMetrics().height() * 6);
    m_empty = plainLabel(this, "KeyDatesEmpty");

    m_includePast = new QCheckBox(captions[1], this);
    m_includePast->setObjectName(QStringLiteral("IncludePast"));
    m_includePast->setToolTip(QStringLiteral("Put dates that are already over into the calendar file too, "
                                             "with \"(past)\" after their names"));
    m_reminder = new QCheckBox(captions[2], this);
    m_reminder->setObjectName(QStringLiteral("RemindDayBefore"));
    m_reminder->setToolTip(
        QStringLiteral("Give each date in the calendar file a reminder at 9 in the morning the day before"));
    auto* optionsRow = new QHBoxLayout;
    optionsRow->addWidget(m_includePast);
    optionsRow->addWidget(m_reminder);
    optionsRow->addStretch();

    m_status = plainLabel(this, "KeyDatesStatus");
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_status->hide();
    m_caveat = plainLabel(this, "KeyDatesCaveat");

    // Buttons of our own rather than a button box, which orders their Tab stops by itself.
    m_export = new QPushButton(captions[3], this);
    m_export->setObjectName(QStringLiteral("ExportButton"));
    m_export->setToolTip(QStringLiteral("Save the dates as a calendar file (.ics) for your calendar"));
    m_print = new QPushButton(captions[4], this);
    m_print->setObjectName(QStringLiteral("PrintButton"));
    m_print->setToolTip(
        QStringLiteral("Print the list, or save it as a PDF, through the system's print service"));
    m_close = new QPushButton(captions[5], this);
    m_close->setObjectName(QStringLiteral("CloseButton"));
    // Enter in the list closes the dialog, as in any list that only shows.
    m_close->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_export);
    buttons->addWidget(m_print);
    buttons->addStretch();
    buttons->addWidget(m_close);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_export, &QPushButton::clicked, this, [this] { exportCalendar(); });
    connect(m_print, &QPushButton::clicked, this, [this] { print(); });
    connect(m_schedule, &QComboBox::activated, this, [this](int index) {
        chooseSchedule(static_cast<CareSchedule>(m_schedule->itemData(index).toInt()));
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_heading);
    layout->addWidget(m_intro);
    layout->addLayout(scheduleRow);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_empty);
    layout->addLayout(optionsRow);
    layout->addWidget(m_status);
    layout->addWidget(m_caveat);
    layout->addLayout(buttons);

    // In reading order, top to bottom, then the buttons left to right.
    setTabOrder(m_schedule, m_list);
    setTabOrder(m_list, m_includePast);
    setTabOrder(m_includePast, m_reminder);
    setTabOrder(m_reminder, m_export);
    setTabOrder(m_export, m_print);
    setTabOrder(m_print, m_close);

    if (!m_context.calendarId) {
        m_context.calendarId = [id = newCalendarId()] { return id; };
    }
    rebuild();
    (m_listing.dates.isEmpty() ? static_cast<QWidget*>(m_close) : m_list)->setFocus();
}

KeyDatesDialog::~KeyDatesDialog() = default;

void KeyDatesDialog::rebuild()
{
    m_listing = keyDatesListing(m_context.lastPeriod, m_context.datingBasis, m_context.schedule,
                                m_context.end, m_context.locale);
    m_document = keyDatesDocument(m_listing, m_context.today, m_context.locale, windowFont(9));

    m_heading->setText(m_listing.heading);
    m_intro->setText(m_listing.introLines.join(u'\n'));
    m_intro->setVisible(!m_listing.introLines.isEmpty());
    m_caveat->setText(m_listing.caveat + u' ' + notMedicalAdviceNote());
    fillKeyDatesTable(m_list, m_listing.dates, m_context.today, m_context.locale);

    const bool listed = !m_listing.dates.isEmpty();
    // After a pregnancy ended in a loss there is no schedule to choose and nothing to keep.
    const bool ended = m_context.end.outcome == PregnancyOutcome::Ended;
    m_scheduleLabel->setVisible(!ended);
    m_schedule->setVisible(!ended);
    m_list->setVisible(listed);
    m_empty->setText(m_listing.emptyText);
    m_empty->setVisible(!listed);
    m_includePast->setVisible(listed);
    m_reminder->setVisible(listed);
    m_export->setEnabled(listed);
    m_print->setEnabled(listed);
}

QString KeyDatesDialog::documentName() const
{
    // Named after what the dates hang on, so that files of two pregnancies, or of the birth, differ.
    if (m_context.end.outcome == PregnancyOutcome::Born)
        return QStringLiteral("Key dates after the birth %1").arg(m_context.end.date.toString(Qt::ISODate));
    return QStringLiteral("Key dates, due %1").arg(dueDate(m_context.lastPeriod).toString(Qt::ISODate));
}

QSize KeyDatesDialog::preferredSize() const
{
    // Room for the four columns and about a dozen dates at the font in use.
    const QFontMetrics metrics = fontMetrics();
    return {metrics.averageCharWidth() * 130, metrics.height() * 40};
}

void KeyDatesDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_fitted)
        return;
    m_fitted = true;
    fitDialogToScreen(this, preferredSize());
    // Placed before it took its size: centred again, now that it has it.
    centreOver(this, parentWidget());
    // The window manager adds its frame once the window is mapped: fit again with it.
    QTimer::singleShot(0, this, [this] { fitDialogToScreen(this, size()); });
    connect(windowHandle(), &QWindow::screenChanged, this,
            [this](QScreen* /*screen*/) { fitDialogToScreen(this, preferredSize()); });
}

void KeyDatesDialog::chooseSchedule(CareSchedule schedule)
{
    if (schedule == m_context.schedule)
        return;
    m_context.schedule = schedule;
    m_schedule->setCurrentIndex(m_schedule->findData(static_cast<int>(schedule)));
    // What was said about an earlier export was about another list.
    tell(QString());
    rebuild();
    ErrorDialogs::runCommand(this, [this] {
        if (m_context.scheduleChosen)
            m_context.scheduleChosen(m_context.schedule);
    });
}

void KeyDatesDialog::tell(const QString& message)
{
    m_status->setText(message);
    m_status->setVisible(!message.isEmpty());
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
        chooser.selectFile(documentName() + QStringLiteral(".ics"));
        if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
            return;
        const QString path = chooser.selectedFiles().constFirst();
        KeyDateExport how;
        how.calendarId = m_context.calendarId();
        how.today = m_context.today;
        how.includePast = m_includePast->isChecked();
        how.remindDayBefore = m_reminder->isChecked();
        const QList<CalendarEvent> events = keyDateEvents(m_listing.dates, how);
        saveIcsFile(path, icsCalendar(events, m_clock()));
        tell(QStringLiteral("Saved %1 dates to %2").arg(events.size()).arg(QDir::toNativeSeparators(path)));
    });
}

QPrinter& KeyDatesDialog::printer()
{
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setPageSize(QPageSize(localPaperSize(m_context.locale)));
    }
    return *m_printer;
}

void KeyDatesDialog::setPrintServiceWait(bool waiting)
{
    if (waiting) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        tell(QStringLiteral("Asking the system's print service for its printers..."));
    } else {
        QApplication::restoreOverrideCursor();
        tell(QString());
    }
    // Nothing else runs until the print service answers: draw the change now.
    repaint();
    emit printServiceWait(waiting);
}

void KeyDatesDialog::print()
{
    ErrorDialogs::runCommand(this, [this] {
        setPrintServiceWait(true);
        auto waitOver = qScopeGuard([this] { setPrintServiceWait(false); });
        QPrinter& chosen = printer();
        chosen.setDocName(documentName());
        QPrintDialog dialog(&chosen, this);
        dialog.setObjectName(QStringLiteral("PrintDialog"));
        dialog.setWindowTitle(QStringLiteral("Print Key Dates"));
        waitOver.dismiss();
        setPrintServiceWait(false);
        if (dialog.exec() == QDialog::Accepted)
            printTo(chosen);
    });
}

void KeyDatesDialog::printTo(QPrinter& printer)
{
    const QString path = printer.outputFileName();
    if (printer.outputFormat() != QPrinter::PdfFormat || path.isEmpty()) {
        m_document->print(&printer);
        return;
    }
    // Written here rather than by the printer, which would create the file open to everyone and leave
    // half a file behind a failure.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setPageLayout(printer.pageLayout());
        writer.setResolution(printer.resolution());
        writer.setTitle(documentName());
        writer.setCreator(printer.creator());
        m_document->print(&writer);
    }
    saveExportFile(path, pdf.data());
    tell(QStringLiteral("Saved the list to %1").arg(QDir::toNativeSeparators(path)));
}

} // namespace orvella
