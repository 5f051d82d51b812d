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

} // namespace orvella
