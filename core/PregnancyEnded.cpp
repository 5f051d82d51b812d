#include "core/PregnancyEnded.h"

namespace orvella {

namespace {

constexpr EndedTextKey kWarningSigns{"AfterTheBirth", "WarningSigns"};

bool showsWarningSigns(const PregnancyEnd& end, QDate today)
{
    return end.outcome == PregnancyOutcome::Born && end.date.daysTo(today) < kAfterBirthWarningDays;
}

} // namespace

QList<EndedTextKey> endedTextKeys(const PregnancyEnd& end, QDate today)
{
    switch (end.outcome) {
    case PregnancyOutcome::Ongoing:
        return {};
    case PregnancyOutcome::Born: {
        QList<EndedTextKey> keys;
        if (showsWarningSigns(end, today))
            keys.append(kWarningSigns);
        keys.append({{"AfterTheBirth", "Feelings"}, {"AfterTheBirth", "Checkup"}});
        return keys;
    }
    case PregnancyOutcome::Ended:
        return {{"PregnancyEnded", "Support"}, {"PregnancyEnded", "Organisations"}};
    }
    return {};
}

EndedSummary endedSummary(const PregnancyEnd& end, QDate today, const IniDocument& dataFile,
                          const QLocale& locale)
{
    const auto read = [&dataFile](const EndedTextKey& source) {
        return dataFile.readString(QLatin1String(source.section), QLatin1String(source.key), QString());
    };
    EndedSummary summary;
    summary.headline = end.outcome == PregnancyOutcome::Born
                           ? QStringLiteral("Born on ") + locale.toString(end.date, QLocale::LongFormat)
                           : QStringLiteral("Your pregnancy has ended");
    // The line only leads to the warning signs: without them it would promise what is not there.
    if (showsWarningSigns(end, today) && !read(kWarningSigns).trimmed().isEmpty())
        summary.warning = QStringLiteral("After the birth: call at once if...");
    for (const EndedTextKey& source : endedTextKeys(end, today)) {
        const QString text = read(source);
        if (!text.trimmed().isEmpty())
            summary.texts.append(text);
    }
    return summary;
}

} // namespace orvella
