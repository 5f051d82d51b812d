#pragma once

#include "core/KeyDates.h"

#include <QDate>
#include <QFont>
#include <QList>
#include <QLocale>
#include <QString>

#include <memory>

class QTextDocument;

namespace orvella {

// The key dates as a document to read on screen and to print: a heading with the due date and how the
// pregnancy was dated, a table of dates, weeks and what happens then, and the caveat. Every text goes in
// as text, never as markup.
std::unique_ptr<QTextDocument> keyDatesDocument(const QList<KeyDate>& dates, QDate lastPeriod,
                                                const QString& datingBasis, const QLocale& locale,
                                                const QFont& font);

// The locale's long date with the weekday and month names abbreviated ("Thu, Oct 8, 2026").
QString mediumDate(QDate date, const QLocale& locale);

} // namespace orvella
