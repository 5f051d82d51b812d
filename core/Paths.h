#pragma once

#include <QString>

namespace orvella {

// Content and saved state live in Data/, relative to the working directory.
inline QString dataFilePath()
{
    return QStringLiteral("Data/Data.prd");
}

inline QString weekPicturePath(int week)
{
    return QStringLiteral("Data/week%1.jpg").arg(week);
}

// What each week picture shows, in words, written by the picture generator with the pictures.
inline QString pictureNotesPath()
{
    return QStringLiteral("Data/pictures.ini");
}

} // namespace orvella
