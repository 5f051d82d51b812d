#pragma once

#include "core/DateValue.h"
#include "core/IniDocument.h"
#include "core/Pregnancy.h"
#include "core/PregnancyEnded.h"
#include "core/SavedDate.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <optional>

namespace orvella {

// The six week texts, in the order the panes are filled.
enum class WeekPane
{
    MonthData,
    BabyData,
    MomData,
    TipData,
    BabyDev,
    MomDev
};
inline constexpr std::size_t kWeekPaneCount = 6;

// Where a pane's text comes from: section prefix + week number, and the key.
struct WeekTextSource
{
    const char* sectionPrefix;
    const char* key;
};
WeekTextSource weekTextSource(WeekPane pane);

// What a refresh works from.
struct RefreshInputs
{
    DateValue lastPeriod = 0;
    DateValue today = 0;
    // What is kept about the pregnancy beside the date, saved with it.
    PregnancyRecord record;
};

// Everything a successful refresh shows.
struct WeekView
{
    int dayCount = 0;
    int weekNumber = 0;
    int monthNumber = 0;
    QString weekText; // weekNumber in decimal

    QString picturePath;       // the week picture's path, whether or not the week has one
    bool showsPicture = false; // weeks 2 to 40 show the picture at picturePath, if it loads
    QString noPictureText;     // why the area is empty when the week has no picture
    // What a screen reader is told the picture area shows: in a week with a picture, what the picture
    // shows, as its generator described it; in a week without, why there is none.
    QString pictureDescription;
    // Said when the picture does not load after all.
    QString missingPictureText;

    // The next-month and next-week buttons; the previous ones are always enabled.
    bool forwardEnabled = true;

    QString status;
    std::array<QString, kWeekPaneCount> texts;

    PregnancyFacts facts;
    FactLines factLines;
    // Once she has said the pregnancy is over: what the summary shows instead of the facts.
    std::optional<EndedSummary> ended;

    // The lines the status line's tooltip gives: the facts, or once the pregnancy is over, its headline
    // alone.
    QStringList statusTipLines() const { return ended ? QStringList{ended->headline} : factLines.lines(); }

    // The new week in one sentence, for a screen reader to say once the view shows it.
    QString announcement;

    const QString& text(WeekPane pane) const { return texts[static_cast<std::size_t>(pane)]; }
};

// The outcome of a refresh: refused, or the view and what to save.
struct Refresh
{
    // The message for a pair of dates that is refused; empty when accepted. Nothing else is set then.
    QString refusal;
    // The last-period date as text in the short date format, and the entries of section LastPeriodDate
    // that keep it.
    QString lastPeriodText;
    QList<IniDocument::Change> savedEntries;
    WeekView view;

    bool refused() const { return !refusal.isEmpty(); }
};

// Where the picture descriptions are: section "Week" + week number, key "Description".
inline constexpr const char* kPictureNoteSection = "Week";
inline constexpr const char* kPictureNoteKey = "Description";

// The refresh of the two dates against the data file's contents as they are now, and the picture notes
// (pictureNotesPath) as they are. Pure: reads nothing, writes nothing. Texts the file lacks are "N/A";
// a picture the notes do not describe is described by its week and trimester alone.
Refresh computeRefresh(const RefreshInputs& inputs, const IniDocument& dataFile, const QLocale& locale,
                       const IniDocument& pictureNotes = IniDocument::absent(IniDocument::Status::NoFile));

} // namespace orvella
