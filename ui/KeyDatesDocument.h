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

// The key dates as a document to print: the listing's heading and lines on what the dates are counted
// from, a table of dates, weeks and what happens then (a date already over marked as past), or the
// listing's words for an empty list, and the caveat. Every text goes in as text, never as markup.
std::unique_ptr<QTextDocument> keyDatesDocument(const KeyDatesListing& listing, QDate today,
                                                const QLocale& locale, const QFont& font);

// The locale's long date with the weekday and month names abbreviated ("Thu, Oct 8, 2026").
QString mediumDate(QDate date, const QLocale& locale);

} // namespace orvella
