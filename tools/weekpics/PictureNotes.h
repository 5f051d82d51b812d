#pragma once

#include "tools/weekpics/GrowthTable.h"

#include <QByteArray>
#include <QList>

namespace orvella::weekpics {

// The file Data/pictures.ini: for each week of the table, section "Week" + number with the key
// "Description" holding pictureDescription. The program reads it to tell screen readers what the week's
// picture shows; written with the pictures, it always describes the pictures beside it. UTF-8, LF line
// endings, the same bytes for the same table.
QByteArray pictureNotes(const QList<WeekGrowth>& table);

} // namespace orvella::weekpics
