#pragma once

#include "core/KeyDates.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QLocale>
#include <QString>

#include <memory>

class QPrinter;
class QTextBrowser;
class QTextDocument;

namespace orvella {

// The key dates of the pregnancy, with buttons to export them as a calendar file and to print them.
// The calendar file goes only where she saves it; nothing is sent anywhere.
class KeyDatesDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KeyDatesDialog)

public:
    KeyDatesDialog(QDate lastPeriod, const QString& datingBasis, const QLocale& locale,
                   QWidget* parent = nullptr);
    ~KeyDatesDialog() override;

    const QList<KeyDate>& dates() const { return m_dates; }
    const QTextDocument* document() const { return m_document.get(); }
    // The printer Print offers in its dialog; it keeps her choices for the next Print. Made when first
    // needed: making one loads the printing system.
    QPrinter& printer();

    // Asks where to save the calendar file and saves it there. A failed save is told and changes no
    // file.
    void exportCalendar();
    // Shows the print dialog and prints the list on the printer (or into the file) chosen there.
    void print();
    void printTo(QPrinter& printer) const;

private:
    QDate m_lastPeriod;
    QList<KeyDate> m_dates;
    std::unique_ptr<QTextDocument> m_document;
    std::unique_ptr<QPrinter> m_printer;
    QTextBrowser* m_list = nullptr;
};

} // namespace orvella
