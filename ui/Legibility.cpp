#include "ui/Legibility.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace orvella {

namespace {

double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// Lightness steps of 1/512 tell apart every colour an 8-bit channel can hold along the way.
constexpr int kLightnessSteps = 512;

// The colour of `base`'s hue and saturation at `lightness`, in whole 8-bit channels as it will be drawn.
QColor atLightness(const QColor& base, double lightness)
{
    const QColor hsl = base.toHsl();
    const QColor shade = QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), static_cast<float>(lightness));
    return QColor(shade.red(), shade.green(), shade.blue());
}

// The colour of `wanted`'s hue nearest to it in lightness for which `passes` holds, searching towards
// white (`lighter`) or black; none when no lightness on that side passes.
std::optional<QColor> nearestPassing(const QColor& wanted, bool lighter,
                                     const std::function<bool(const QColor&)>& passes)
{
    const double start = wanted.toHsl().lightnessF();
    const int from = static_cast<int>(std::lround(start * kLightnessSteps));
    for (int step = from; step >= 0 && step <= kLightnessSteps; step += lighter ? 1 : -1) {
        const QColor candidate = atLightness(wanted, static_cast<double>(step) / kLightnessSteps);
        if (passes(candidate))
            return candidate;
    }
    return std::nullopt;
}

} // namespace

double relativeLuminance(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor blendedOver(const QColor& colour, const QColor& background)
{
    const QColor top = colour.toRgb();
    const QColor bottom = background.toRgb();
    const double alpha = top.alphaF();
    const auto mix = [alpha](int over, int under) {
        return static_cast<int>(std::lround(alpha * over + (1.0 - alpha) * under));
    };
    return QColor(mix(top.red(), bottom.red()), mix(top.green(), bottom.green()),
                  mix(top.blue(), bottom.blue()));
}

QColor readableOn(const QColor& background, const QColor& wanted, double ratio)
{
    const QColor ground = background.toRgb();
    const QColor opaque = blendedOver(wanted, ground);
    if (contrastRatio(opaque, ground) >= ratio)
        return opaque;
    const auto passes = [&](const QColor& colour) {
        return contrastRatio(colour, ground) >= ratio + kAdjustedMargin;
    };
    // Towards whichever end stands out more from the background.
    const bool lighter = contrastRatio(Qt::white, ground) > contrastRatio(Qt::black, ground);
    if (const std::optional<QColor> nearest = nearestPassing(opaque, lighter, passes))
        return *nearest;
    return lighter ? QColor(Qt::white) : QColor(Qt::black);
}

QColor focusMarkColour(const QColor& preferred, const QColor& outside, const QColor& inside)
{
    const auto passesBy = [&](const QColor& colour, double ratio) {
        return contrastRatio(colour, outside) >= ratio && contrastRatio(colour, inside) >= ratio;
    };
    const QColor opaque = blendedOver(preferred, outside);
    if (passesBy(opaque, kFocusMarkContrast))
        return opaque;
    const auto passes = [&](const QColor& colour) {
        return passesBy(colour, kFocusMarkContrast + kAdjustedMargin);
    };
    const std::optional<QColor> darker = nearestPassing(opaque, false, passes);
    const std::optional<QColor> lighter = nearestPassing(opaque, true, passes);
    const double lightness = opaque.toHsl().lightnessF();
    const auto distance = [lightness](const QColor& colour) {
        return std::abs(colour.toHsl().lightnessF() - lightness);
    };
    if (darker && (!lighter || distance(*darker) <= distance(*lighter)))
        return *darker;
    if (lighter)
        return *lighter;
    // Sides too close to each other for any colour to stand out from both: the mark stands out from
    // what surrounds it.
    return readableOn(outside, opaque, kFocusMarkContrast);
}

} // namespace orvella
