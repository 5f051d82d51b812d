#include "tools/weekpics/PictureNotes.h"

#include "tools/weekpics/WeekPicture.h"

namespace orvella::weekpics {

QByteArray pictureNotes(const QList<WeekGrowth>& table)
{
    QByteArray notes =
        "; What each week picture shows, in words, for screen readers. Written by orvella_weekpics\n"
        "; together with the pictures, from the same rows of content/growth.csv: run `make pictures`\n"
        "; rather than editing it.\n";
    for (const WeekGrowth& growth : table) {
        // A line break or a leading blank in a value would not survive the INI reading rules.
        const QString description = pictureDescription(growth).simplified();
        notes += "[Week" + QByteArray::number(growth.week) + "]\nDescription=" + description.toUtf8() + "\n";
    }
    return notes;
}

} // namespace orvella::weekpics
