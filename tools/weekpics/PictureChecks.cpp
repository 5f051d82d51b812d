#include "tools/weekpics/PictureChecks.h"

#include "tools/common/Contrast.h"

#include <algorithm>
#include <cstdlib>

namespace orvella::weekpics {

QStringList contrastProblems(int week, int scale, const std::vector<DrawnText>& texts)
{
    QStringList problems;
    for (const DrawnText& text : texts) {
        if (text.contrast < tools::kMinTextContrast) {
            problems << QStringLiteral(
                            "week %1 at %2x: \"%3\" has contrast %4:1 (ink #%5 on #%6), below %7:1")
                            .arg(week)
                            .arg(scale)
                            .arg(text.text)
                            .arg(text.contrast, 0, 'f', 2)
                            .arg(text.ink & 0xffffff, 6, 16, QLatin1Char('0'))
                            .arg(text.ground & 0xffffff, 6, 16, QLatin1Char('0'))
                            .arg(tools::kMinTextContrast, 0, 'f', 1);
        }
    }
    return problems;
}

double drawnHeight(const QImage& image, QRgb ground, int scale)
{
    // Antialiased edges fade into the ground; a pixel counts once it is clearly visible.
    constexpr int kVisible = 24;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb p = line[x];
            const int difference =
                std::max({std::abs(qRed(p) - qRed(ground)), std::abs(qGreen(p) - qGreen(ground)),
                          std::abs(qBlue(p) - qBlue(ground))});
            if (difference >= kVisible) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
        }
    }
    return top < 0 ? 0.0 : static_cast<double>(bottom - top + 1) / scale;
}

QStringList shrinkProblems(const QList<WeekGrowth>& table, const QList<double>& heights)
{
    QStringList problems;
    for (qsizetype i = 1; i < table.size() && i < heights.size(); ++i) {
        if (heights[i - 1] < 0.0 || heights[i] < 0.0)
            continue;
        if (table[i].lengthCm > table[i - 1].lengthCm && heights[i] < heights[i - 1]) {
            problems << QStringLiteral("week %1: the drawing is %2 px high, smaller than week %3's %4 px")
                            .arg(table[i].week)
                            .arg(heights[i], 0, 'f', 1)
                            .arg(table[i - 1].week)
                            .arg(heights[i - 1], 0, 'f', 1);
        }
    }
    return problems;
}

} // namespace orvella::weekpics
