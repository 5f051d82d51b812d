#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRectF>
#include <QSize>
#include <QString>

#include <vector>

namespace orvella::weekpics {

// A text drawn on a picture, with the least contrast it has against the pixels it was drawn over.
struct DrawnText
{
    QString text;
    QRectF rect; // where it went, in logical pixels
    QRgb ink = 0;
    QRgb ground = 0; // the pixel beneath the text that contrasts least with the ink
    double contrast = 0.0;
};

// A picture being painted at `scale` device pixels per logical pixel: all drawing is in logical pixels,
// so the same code paints the 1x and the 2x picture. Every text goes through drawText, which records
// how well it stands out from what lies beneath it.
class Canvas
{
public:
    Canvas(QSize logicalSize, int scale, QRgb background);
    ~Canvas() = default;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    QPainter& painter() { return m_painter; }
    int scale() const { return m_scale; }

    // A pen `width` logical pixels wide whatever the painter's transform (figures are drawn scaled up
    // from their own units).
    QPen linePen(QRgb colour, double width) const;

    // Draws `text` as QPainter::drawText does and returns the rectangle it took. Before drawing, the
    // pixels in that rectangle are compared with `ink`.
    QRectF drawText(const QRectF& rect, int flags, const QString& text, const QFont& font, QRgb ink);

    const std::vector<DrawnText>& texts() const { return m_texts; }

    // Ends painting and hands over the image (device pixels).
    QImage finish();

private:
    QImage m_image;
    QPainter m_painter;
    int m_scale;
    std::vector<DrawnText> m_texts;
};

} // namespace orvella::weekpics
