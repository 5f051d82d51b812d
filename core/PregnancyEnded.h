#pragma once

#include "core/IniDocument.h"
#include "core/SavedDate.h"

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace orvella {

// Once she has said that the pregnancy is over, the summary counts nothing, names no trimester and
// neither celebrates nor alarms: one quiet line, and after a birth a short line that leads to the
// warning signs. The data file's texts for these moments stand behind it.

// The warning signs after a birth are shown for the first 6 weeks after it.
inline constexpr int kAfterBirthWarningDays = 6 * 7;

// Where one of the texts for these moments is kept in the data file.
struct EndedTextKey
{
    const char* section;
    const char* key;
};

// The texts shown after a birth, or after a pregnancy that ended otherwise, in the order shown. After a
// birth the warning signs come first, on every day before the 6 weeks are over (a day before the
// birth, when she looks back through the weeks, included).
QList<EndedTextKey> endedTextKeys(const PregnancyEnd& end, QDate today);

struct EndedSummary
{
    QString headline; // "Born on" and the date in the locale's long format, or "Your pregnancy has ended"
    // "After the birth: call at once if..." while the warning signs are shown, and the data file has
    // them; empty otherwise.
    QString warning;
    // The texts as the data file holds them (RTF or plain); those the file lacks or leaves empty are
    // left out.
    QStringList texts;

    QStringList lines() const
    {
        return warning.isEmpty() ? QStringList{headline} : QStringList{headline, warning};
    }
    bool operator==(const EndedSummary&) const = default;
};

// The summary for a pregnancy that is over on `today`; `end` is not ongoing.
EndedSummary endedSummary(const PregnancyEnd& end, QDate today, const IniDocument& dataFile,
                          const QLocale& locale);

} // namespace orvella
