#include "TextOutline.h"

#include <QRawFont>

#include <stdexcept>

namespace orvella::artwork {

QPainterPath textOutline(const QString& fontFile, qreal pixelSize, const QString& text)
{
    const QRawFont font(fontFile, pixelSize, QFont::PreferNoHinting);
    if (!font.isValid())
        throw std::runtime_error("cannot read the font " + fontFile.toStdString());

    const QList<quint32> glyphs = font.glyphIndexesForString(text);
    const QList<QPointF> advances =
        font.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances | QRawFont::UseDesignMetrics);
    QPainterPath outline;
    QPointF pen(0, 0);
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        outline.addPath(font.pathForGlyph(glyphs[i]).translated(pen));
        pen += advances[i];
    }
    return outline;
}

} // namespace orvella::artwork
