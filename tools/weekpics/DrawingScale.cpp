#include "tools/weekpics/DrawingScale.h"

#include "tools/weekpics/Layout.h"

#include <algorithm>
#include <cmath>

namespace orvella::weekpics {

namespace {

// A curled baby's height is about two thirds of its stretched-out length.
constexpr double kCurledShare = 0.66;

// Two significant figures: a scale that changes a little from week to week is read at a glance.
double roundToTwoFigures(double value)
{
    const double magnitude = std::pow(10.0, std::floor(std::log10(value)) - 1.0);
    return std::round(value / magnitude) * magnitude;
}

} // namespace

double figureLengthCm(const WeekGrowth& growth)
{
    return growth.measure == QLatin1String("crown-heel") ? growth.lengthCm * kCurledShare : growth.lengthCm;
}

double figureLimitPx(const WeekGrowth& growth)
{
    double limit = layout::kFigureArea.height();
    // The ruler shows the whole length at the figure's scale and must fit under it.
    limit = std::min(limit, layout::kRulerMaxPx * figureLengthCm(growth) / growth.lengthCm);
    if (growth.week == 2)
        limit = std::min(limit, layout::kFigureArea.height() / 1.32); // the cells round the egg
    if (growth.week == 4)
        limit = std::min(limit, layout::kFigureArea.height() * 0.6); // the lining round the sac
    return limit;
}

QList<double> drawingScales(const QList<WeekGrowth>& table)
{
    QList<double> heights(table.size());
    for (qsizetype i = table.size() - 1; i >= 0; --i) {
        const double limit = figureLimitPx(table[i]);
        if (i == table.size() - 1) {
            heights[i] = limit;
            continue;
        }
        const double realGrowth = figureLengthCm(table[i + 1]) / figureLengthCm(table[i]);
        heights[i] = std::min(limit, heights[i + 1] / std::min(realGrowth, 1.0 + kMaxDrawnGrowth));
    }
    QList<double> scales;
    for (qsizetype i = 0; i < table.size(); ++i)
        scales << heights[i] / (figureLengthCm(table[i]) * layout::kPxPerCm);
    return scales;
}

QString scaleText(double factor)
{
    if (factor >= 1.05) {
        const double rounded = roundToTwoFigures(factor);
        return QStringLiteral("enlarged about %1\u00d7").arg(rounded, 0, 'f', rounded < 10.0 ? 1 : 0);
    }
    if (factor > 0.95)
        return QStringLiteral("about life size");
    return QStringLiteral("about %1% of life size").arg(std::round(factor * 100.0), 0, 'f', 0);
}

} // namespace orvella::weekpics
