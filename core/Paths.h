#pragma once

#include <QString>

namespace orvella {

// Content and saved state live in Data/, relative to the working directory.
inline QString dataFilePath()
{
    return QStringLiteral("Data/Data.prd");
}

// The same picture drawn at `scale` times the pixels, for denser screens, beside the file at `path`:
// "Data/week10@2x.jpg" for "Data/week10.jpg" at scale 2; `path` itself at scale 1.
inline QString scaledPicturePath(const QString& path, int scale)
{
    if (scale == 1)
        return path;
    const qsizetype dot = path.lastIndexOf(u'.');
    const qsizetype slash = path.lastIndexOf(u'/');
    const qsizetype end = dot > slash + 1 ? dot : path.size();
    return path.left(end) + QStringLiteral("@%1x").arg(scale) + path.mid(end);
}

// The file name of the picture of week `week`, and its path in Data/.
inline QString weekPictureFileName(int week, int scale = 1)
{
    return scaledPicturePath(QStringLiteral("week%1.jpg").arg(week), scale);
}

inline QString weekPicturePath(int week, int scale = 1)
{
    return QStringLiteral("Data/") + weekPictureFileName(week, scale);
}

// What each week picture shows, in words, written by the picture generator with the pictures.
inline QString pictureNotesPath()
{
    return QStringLiteral("Data/pictures.ini");
}

} // namespace orvella
