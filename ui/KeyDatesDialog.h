#pragma once

#include "core/KeyDates.h"
#include "core/SavedDate.h"

#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QLocale>
#include <QString>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;
class QTableWidget;
class QTextDocument;

namespace orvella {

// What the Key Dates dialog works from.
struct KeyDatesContext
{
    QDate lastPeriod;
    QString datingBasis;
    CareSchedule schedule = CareSchedule::General;
    PregnancyEnd end;
    QLocale locale;
    // Which dates are over.
    QDate today;
    // The pregnancy's calendar id, asked for when a calendar file is about to be saved: whoever keeps
    // her record makes sure it keeps this id. Throws the write error when it cannot.
    std::function<QString()> calendarId;
    // Keeps her choice of schedule with her record. Throws the write error when it cannot.
    std::function<void(CareSchedule)> scheduleChosen;
};

// The key dates of the pregnancy under the schedule of care she chooses, with buttons to export them as
// a calendar file and to print them. The calendar file goes only where she saves it; nothing is sent
// anywhere. Printing goes through the system's print service.
class KeyDatesDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KeyDatesDialog)

public:
    explicit KeyDatesDialog(KeyDatesContext context, QWidget* parent = nullptr);
    ~KeyDatesDialog() override;

    const QList<KeyDate>& dates() const { return m_listing.dates; }
    const KeyDatesListing& listing() const { return m_listing; }
    CareSchedule schedule() const { return m_context.schedule; }
    const QTextDocument* document() const { return m_document.get(); }
    // The printer Print offers in its dialog, on the locale's paper; it keeps her choices for the next
    // Print. Made when first needed: making one loads the printing system.
    QPrinter& printer();
    // When an export is made; the time now unless a test says otherwise.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    // Shows the list under another schedule, and keeps her choice.
    void chooseSchedule(CareSchedule schedule);
    // Asks where to save the calendar file and saves it there, then says where it went. A failed save
    // is told and changes no file.
    void exportCalendar();
    // Shows the print dialog and prints the list on the printer (or into the file) chosen there. While
    // the print service is asked for its printers, the dialog shows that it is waiting.
    void print();
    // Prints the list; a PDF file is written whole, private to her (as saveExportFile does), and the
    // dialog says where it went.
    void printTo(QPrinter& printer);

signals:
    // True while the dialog waits for the print service, false once it is done.
    void printServiceWait(bool waiting);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    void setPrintServiceWait(bool waiting);
    void tell(const QString& message);
    QSize preferredSize() const;
    // "Key dates, due 2026-10-08": the name offered for the calendar file and given to the printout.
    QString documentName() const;

    KeyDatesContext m_context;
    KeyDatesListing m_listing;
    std::unique_ptr<QTextDocument> m_document;
    std::unique_ptr<QPrinter> m_printer;
    std::function<QDateTime()> m_clock;
    bool m_fitted = false;

    QLabel* m_heading = nullptr;
    QLabel* m_intro = nullptr;
    QLabel* m_scheduleLabel = nullptr;
    QComboBox* m_schedule = nullptr;
    QTableWidget* m_list = nullptr;
    QLabel* m_empty = nullptr;
    QCheckBox* m_includePast = nullptr;
    QCheckBox* m_reminder = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_caveat = nullptr;
    QPushButton* m_export = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_close = nullptr;
};

} // namespace orvella
