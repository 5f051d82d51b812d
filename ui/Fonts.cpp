#include "ui/Fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace orvella {

namespace {

// The first of the families that is installed, found once for the whole run: asked for by a list of
// names, every font would search the list again, and ask the system for fallbacks of each missing
// Windows name, at every size and weight and in every text layout. Where none is installed, the list
// stays for Qt to match as best it can.
QStringList installedFamily(const QStringList& families)
{
    // The installed families, taken once and compared by name as Qt's own matching does. (Asking Qt about
    // one name at a time has the system resolve every name as an alias, which costs more than it saves.)
    static const QStringList installed = [] {
        QStringList names;
        for (const QString& family : QFontDatabase::families()) {
            // A family that several foundries make is listed as "Family [Foundry]".
            const qsizetype foundry = family.indexOf(QLatin1String(" ["));
            names.append(foundry < 0 ? family : family.left(foundry));
        }
        return names;
    }();
    for (const QString& family : families) {
        if (installed.contains(family, Qt::CaseInsensitive))
            return {family};
    }
    return families;
}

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
    static const QStringList families = installedFamily(
        {QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Arial"),
         QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")});
    return fontOf(families, pointSize);
}

QFont headingFont(int pointSize, bool bold)
{
    // Tahoma is a condensed Verdana; DejaVu Sans Condensed is the same idea on top of Verdana's twin.
    static const QStringList families =
        installedFamily({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed"),
                         QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont font = fontOf(families, pointSize);
    font.setBold(bold);
    return font;
}

QFont paneFont(int pointSize)
{
    // DejaVu Sans descends from Bitstream Vera, which was drawn to Verdana's proportions.
    static const QStringList families = installedFamily(
        {QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    return fontOf(families, pointSize);
}

} // namespace orvella
