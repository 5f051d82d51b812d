#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

namespace orvella {

// What the status line's tooltip says about the pregnancy on `today`, one fact a line: the exact age
// ("9 weeks 4 days"), the trimester, the estimated due date by Naegele's rule (last period + 280 days)
// in the locale's long date format, and the days to go or "past the due date".
QString pregnancySummary(QDate lastPeriod, QDate today, const QLocale& locale);

} // namespace orvella
