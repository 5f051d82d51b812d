#include "tools/weekpics/Canvas.h"

#include "tools/common/Contrast.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace orvella::weekpics {

Canvas::Canvas(QSize logicalSize, int scale, QRgb background)
    : m_image(logicalSize * scale, QImage::Format_RGB32), m_scale(scale)
{
    m_image.setDevicePixelRatio(scale);
    m_image.fill(QColor(background));
    m_painter.begin(&m_image);
    m_painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                             QPainter::SmoothPixmapTransform);
}

QPen Canvas::linePen(QRgb colour, double width) const
{
    // A cosmetic pen is measured in device pixels, so it is widened by the scale.
    QPen pen{QColor(colour), width * m_scale};
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

QRectF Canvas::drawText(const QRectF& rect, int flags, const QString& text, const QFont& font, QRgb ink)
{
    m_painter.setFont(font);
    // QPainter measures text only with a pen to draw it: with no pen the rectangle comes back empty.
    m_painter.setPen(QColor(ink));
    const QRectF used = m_painter.boundingRect(rect, flags, text);

    // The painter's own transform is in logical pixels; the image's is in device pixels.
    const QRectF device = m_painter.transform().mapRect(used);
    const QRect pixels = QRect(QPoint(static_cast<int>(std::floor(device.left() * m_scale)),
                                      static_cast<int>(std::floor(device.top() * m_scale))),
                               QPoint(static_cast<int>(std::ceil(device.right() * m_scale)) - 1,
                                      static_cast<int>(std::ceil(device.bottom() * m_scale)) - 1))
                             .intersected(m_image.rect());
    DrawnText drawn{text, used, ink, 0, 21.0};
    std::unordered_map<QRgb, double> seen;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(m_image.constScanLine(y));
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const QRgb ground = line[x] & 0xffffff;
            auto [it, fresh] = seen.try_emplace(ground, 0.0);
            if (fresh)
                it->second = tools::contrastRatio(ink, ground);
            if (it->second < drawn.contrast) {
                drawn.contrast = it->second;
                drawn.ground = ground;
            }
        }
    }
    m_texts.push_back(drawn);

    m_painter.drawText(rect, flags, text);
    return used;
}

QImage Canvas::finish()
{
    m_painter.end();
    return m_image;
}

} // namespace orvella::weekpics
