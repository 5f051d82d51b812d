#include "ui/StyleColours.h"

#include <QImage>
#include <QTabBar>
#include <QTabWidget>

#include <map>

namespace orvella {

namespace {

// The colour `widget` paints most in `area`, drawn alone: without its children, which cover or mark it.
QColor paintedColour(const QWidget* widget, const QRect& area)
{
    const QColor fallback = widget->palette().color(QPalette::Window);
    if (area.isEmpty())
        return fallback;
    QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const_cast<QWidget*>(widget)->render(&image, QPoint(), QRegion(area), QWidget::DrawWindowBackground);
    // Shades of one colour (a gradient's) count together: pixels are grouped by the top four bits of
    // each channel, and the largest group gives its average.
    struct Group
    {
        int count = 0;
        long red = 0;
        long green = 0;
        long blue = 0;
    };
    std::map<QRgb, Group> groups;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) != 255)
                continue;
            Group& group = groups[pixel & 0xf0f0f0];
            ++group.count;
            group.red += qRed(pixel);
            group.green += qGreen(pixel);
            group.blue += qBlue(pixel);
        }
    }
    const Group* largest = nullptr;
    for (const auto& [key, group] : groups) {
        if (!largest || group.count > largest->count)
            largest = &group;
    }
    // A surface mostly left unpainted shows whatever lies behind the widget.
    if (!largest || largest->count * 2 <= image.width() * image.height())
        return fallback;
    return QColor(static_cast<int>(largest->red / largest->count),
                  static_cast<int>(largest->green / largest->count),
                  static_cast<int>(largest->blue / largest->count));
}

} // namespace

QColor tabPageColour(const QTabWidget* pages)
{
    // The middle of the page area: the pages themselves, drawn as children, are left out.
    const QRect middle(pages->rect().center() - QPoint(8, 8), QSize(16, 16));
    return paintedColour(pages, middle);
}

QColor currentTabColour(const QTabBar* bar)
{
    return bar->currentIndex() < 0 ? bar->palette().color(QPalette::Window)
                                   : paintedColour(bar, bar->tabRect(bar->currentIndex()));
}

} // namespace orvella
