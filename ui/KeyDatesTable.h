#pragma once

#include "core/KeyDates.h"

#include <QDate>
#include <QList>
#include <QLocale>

class QTableWidget;

namespace orvella {

// The key dates as a table a screen reader can walk cell by cell: one row a date, with the columns
// When, Weeks, What and Notes under their headers. Every text is plain; a date already over says so in
// its When cell.
QTableWidget* makeKeyDatesTable(QWidget* parent);
void fillKeyDatesTable(QTableWidget* table, const QList<KeyDate>& dates, QDate today, const QLocale& locale);

// "Thu, Oct 8, 2026" or "Thu, Oct 8, 2026\nto Wed, Oct 14, 2026", and "(past)" on a line of its own for
// a date already over.
QString whenText(const KeyDate& date, QDate today, const QLocale& locale);

} // namespace orvella
