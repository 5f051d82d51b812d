#include "tools/weekpics/Embryo.h"

#include "tools/weekpics/Palette.h"
#include "tools/weekpics/Spine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvella::weekpics {

namespace {

using palette::kSkin;
using palette::kSkinLight;
using palette::kSkinShade;

QPointF unit(QPointF v)
{
    return v / std::hypot(v.x(), v.y());
}

// Paired blocks along the back, from fraction `from` to `to` of the spine.
void addSomites(Figure& figure, const Spine& spine, const std::function<double(double)>& radius, double from,
                double to, int count, double size)
{
    for (int i = 0; i < count; ++i) {
        const double u = lerp(from, to, (i + 0.5) / count);
        const QPointF centre = spine.at(u) + spine.backward(u) * (radius(u) * 0.58);
        const QPointF t = spine.along(u);
        const double angle = std::atan2(t.y(), t.x()) * 180.0 / std::numbers::pi;
        figure.shades.push_back({ellipse(centre, size * 0.75, size * 0.5, angle + 90.0), kSkinShade});
    }
}

// A limb bud growing from the belly side of the spine at fraction `u`.
QPainterPath bud(const Spine& spine, double u, double inset, double length, double width, QPointF lean)
{
    const QPointF root = spine.at(u) + spine.bellyward(u) * inset;
    const QPointF direction = unit(spine.bellyward(u) + lean);
    return limb(root, root + direction * length, width, width * 0.9);
}

Figure week5()
{
    Figure figure;
    QPainterPath path(QPointF(0.30, 0.0));
    path.cubicTo(QPointF(0.50, 0.22), QPointF(0.50, 0.72), QPointF(0.26, 1.0));
    const Spine spine(path);
    const auto radius = [](double u) {
        return piecewise(u, {{0.0, 0.12}, {0.15, 0.13}, {0.5, 0.11}, {0.85, 0.08}, {1.0, 0.045}});
    };
    QPainterPath body = tube(path, radius);
    // The heart bulges from the belly side just below the head end.
    body = body.united(circle(spine.at(0.24) + spine.bellyward(0.24) * 0.09, 0.10));
    figure.parts.push_back({outerOutline(body), kSkinLight});
    addSomites(figure, spine, radius, 0.30, 0.74, 9, 0.05);
    // The neural folds still open along the head end of the back.
    QPainterPath groove;
    groove.moveTo(spine.at(0.02) + spine.backward(0.02) * 0.02);
    for (int i = 1; i <= 8; ++i) {
        const double u = 0.02 + i * 0.025;
        groove.lineTo(spine.at(u) + spine.backward(u) * (radius(u) * 0.5));
    }
    figure.lines.push_back(inFigureUnits(groove));
    return figure;
}

// Weeks 6 to 8 share one plan: head, curled body and tail, heart and liver bulge, limbs from the belly
// side. `t` runs from 0 (week 6) to 1 (week 8).
Figure curledEmbryo(int week)
{
    const double t = std::clamp((week - 6) / 2.0, 0.0, 1.0);
    Figure figure;

    // The body uncurls a little and the tail shrinks from week to week.
    const double tail = lerp(1.0, 0.05, t);
    QPainterPath path(QPointF(0.36, 0.14));
    path.cubicTo(QPointF(0.74, lerp(0.02, 0.08, t)), QPointF(0.94, 0.52), QPointF(0.66, 0.86));
    path.cubicTo(QPointF(0.66 - 0.16 * tail, 0.86 + 0.13 * tail),
                 QPointF(0.66 - 0.42 * tail, 0.86 + 0.12 * tail),
                 QPointF(0.66 - 0.46 * tail, 0.86 - 0.06 * tail));
    const Spine spine(path);
    const double thickness = lerp(1.0, 1.12, t);
    const auto radius = [thickness](double u) {
        return thickness *
               piecewise(u,
                         {{0.0, 0.19}, {0.2, 0.19}, {0.45, 0.17}, {0.66, 0.14}, {0.82, 0.08}, {1.0, 0.035}});
    };
    QPainterPath body = tube(path, radius);

    const double headRadius = lerp(0.25, 0.34, t);
    const QPointF head = QPointF(0.34, 0.22) + QPointF(-0.02, 0.04) * t;
    body = body.united(circle(head, headRadius));
    // Heart and, below it, the liver make a large bulge on the belly side.
    body = body.united(circle(spine.at(0.30) + spine.bellyward(0.30) * 0.11, lerp(0.16, 0.17, t)));
    body = body.united(circle(spine.at(0.46) + spine.bellyward(0.46) * 0.10, lerp(0.12, 0.16, t)));

    // Limbs: buds in week 6, paddles in week 7, bent limbs with hands and feet in week 8.
    if (week == 6) {
        body = body.united(bud(spine, 0.40, radius(0.40) * 0.75, 0.12, 0.12, QPointF(-0.3, 0.6)));
        body = body.united(bud(spine, 0.70, radius(0.70) * 0.7, 0.09, 0.11, QPointF(-0.8, -0.2)));
    }
    figure.parts.push_back({outerOutline(body), week == 6 ? kSkinLight : kSkin});

    if (week == 7) {
        // Short stalks ending in flat plates, the hand plate ahead of the foot plate.
        const auto paddle = [&](double u, QPointF lean, double stalk, double plate) {
            const QPointF root = spine.at(u) + spine.bellyward(u) * (radius(u) * 0.8);
            const QPointF direction = unit(spine.bellyward(u) + lean);
            const QPointF end = root + direction * stalk;
            const double angle = std::atan2(direction.y(), direction.x()) * 180.0 / std::numbers::pi;
            return limb(root, end, plate * 0.9, plate * 0.8)
                .united(ellipse(end, plate * 0.75, plate * 0.6, angle));
        };
        figure.parts.push_back({paddle(0.40, QPointF(-0.2, 0.7), 0.09, 0.11), kSkin});
        figure.parts.push_back({paddle(0.70, QPointF(-0.9, -0.1), 0.07, 0.10), kSkin});
    } else if (week >= 8) {
        const QPointF shoulder = spine.at(0.34) + spine.bellyward(0.34) * (radius(0.34) * 0.9);
        const QPointF elbow = shoulder + QPointF(-0.05, 0.13);
        const QPointF wrist = elbow + QPointF(-0.12, -0.07);
        const QPointF hand = wrist + QPointF(-0.03, -0.01);
        const QPainterPath arm = limb(shoulder, elbow, 0.095, 0.085)
                                     .united(limb(elbow, wrist, 0.085, 0.07))
                                     .united(ellipse(hand, 0.06, 0.05, -20.0));
        figure.parts.push_back({arm, kSkin});
        const QPointF hip = spine.at(0.72) + spine.bellyward(0.72) * (radius(0.72) * 0.7);
        const QPointF knee = hip + QPointF(-0.14, -0.03);
        const QPointF ankle = knee + QPointF(0.0, 0.11);
        const QPainterPath leg = limb(hip, knee, 0.11, 0.09)
                                     .united(limb(knee, ankle, 0.09, 0.07))
                                     .united(ellipse(ankle + QPointF(-0.045, 0.015), 0.065, 0.04, 0.0));
        figure.parts.push_back({leg, kSkin});
        // Finger rays notch the edge of the hand.
        for (int i = -1; i <= 1; ++i) {
            QPainterPath ray;
            ray.moveTo(hand + QPointF(-0.02, i * 0.02));
            ray.lineTo(hand + QPointF(-0.055, i * 0.028));
            figure.lines.push_back(inFigureUnits(ray));
        }
    }

    // Arches under the head (they become the jaw and the neck), fading as the face forms.
    if (week <= 7) {
        const QPointF base = head + QPointF(-0.02, headRadius * 0.88);
        for (int i = 0; i < (week == 6 ? 3 : 2); ++i)
            figure.lines.push_back(arc(base + QPointF(0.02 * i, 0.055 * i), 0.07, 0.03, 200.0, 120.0));
    }
    if (week <= 7)
        addSomites(figure, spine, radius, 0.22, 0.76, week == 6 ? 11 : 9, 0.05);

    // The eye: a pale ring in week 6, dark from week 7, with the lid starting to form in week 8.
    const QPointF eye = head + QPointF(-headRadius * 0.42, headRadius * 0.22);
    if (week == 6) {
        figure.lines.push_back(arc(eye, 0.045, 0.045, 0.0, 360.0));
    } else {
        figure.spots.push_back(circle(eye, lerp(0.045, 0.05, t)));
        if (week >= 8)
            figure.lines.push_back(arc(eye, 0.07, 0.065, 30.0, 120.0));
    }
    // The ear starts as a pit low at the back of the head and takes its shape by week 8.
    const QPointF ear = head + QPointF(headRadius * 0.42, headRadius * 0.5);
    if (week == 6)
        figure.lines.push_back(arc(ear, 0.02, 0.02, 0.0, 360.0));
    else
        figure.lines.push_back(arc(ear, 0.03, 0.04, 60.0, -240.0));
    return figure;
}

} // namespace

Figure embryoFigure(int week)
{
    return week <= 5 ? week5() : curledEmbryo(week);
}

} // namespace orvella::weekpics
