#include "ui/Fonts.h"

#include <QStringList>

namespace orvella {

namespace {

QFont fontOf(const QStringList& families, int pointSize)
{
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(pointSize);
    return font;
}

} // namespace

QFont windowFont(int pointSize)
{
    // Liberation Sans and Nimbus Sans share Arial's widths, which are close to MS Sans Serif's.
    return fontOf({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                   QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"),
                   QStringLiteral("DejaVu Sans")},
                  pointSize);
}

QFont headingFont(int pointSize, bool bold)
{
    // Tahoma is a condensed Verdana; DejaVu Sans Condensed is the same idea on top of Verdana's twin.
    QFont font = fontOf({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed"),
                         QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")},
                        pointSize);
    font.setBold(bold);
    return font;
}

QFont paneFont(int pointSize)
{
    // DejaVu Sans descends from Bitstream Vera, which was drawn to Verdana's proportions.
    return fontOf(
        {QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")},
        pointSize);
}

} // namespace orvella
