#include "tools/weekpics/Fetus.h"

#include "tools/weekpics/Palette.h"
#include "tools/weekpics/Spine.h"

#include <algorithm>
#include <cmath>

namespace orvella::weekpics {

Figure fetusFigure(int week)
{
    const double w = week;
    // Proportions against a trunk of fixed length: the head's radius, the trunk's fullness, and the
    // limbs' length and thickness.
    const double headRadius = piecewise(
        w, {{9, 0.37}, {10, 0.34}, {11, 0.31}, {12, 0.29}, {14, 0.26}, {16, 0.245}, {20, 0.235}, {40, 0.24}});
    const double fullness =
        piecewise(w, {{9, 0.84}, {12, 0.78}, {16, 0.76}, {24, 0.82}, {30, 0.95}, {40, 1.08}});
    const double reach = piecewise(w, {{9, 0.52}, {10, 0.6}, {12, 0.76}, {16, 0.92}, {20, 1.0}});
    const double limbWidth = piecewise(w, {{9, 0.72}, {16, 0.78}, {24, 0.84}, {30, 0.95}, {40, 1.08}});
    // Early on the body is more tightly curled, the rump tucked up under the head.
    const double curl = piecewise(w, {{9, 1.0}, {13, 0.0}});

    Figure figure;
    QPainterPath path(QPointF(0.10, 0.22));
    path.cubicTo(QPointF(0.42, 0.28), QPointF(0.58, 0.68 - 0.06 * curl),
                 QPointF(0.36 - 0.04 * curl, 0.92 - 0.1 * curl));
    const Spine spine(path);
    // The neck is short and thick while the head is large; the head rests forward on the chest.
    const double neck = std::max(0.10 * fullness, headRadius * 0.5);
    const auto radius = [fullness, neck](double u) {
        return piecewise(u, {{0.0, neck},
                             {0.3, 0.18 * fullness},
                             {0.62, 0.21 * fullness},
                             {0.88, 0.20 * fullness},
                             {1.0, 0.17 * fullness}});
    };
    const QPointF head = QPointF(0.10, 0.22) + QPointF(-0.12, -headRadius * 0.5);
    QPainterPath body = tube(path, radius).united(ellipse(head, headRadius * 1.04, headRadius));
    if (week >= 12) {
        // A small nose on the profile.
        body = body.united(circle(head + QPointF(-headRadius * 0.98, headRadius * 0.18), headRadius * 0.11));
    }
    figure.parts.push_back({outerOutline(body), palette::kSkin});

    // Leg drawn up in front of the belly: thigh to the knee, shin back down, foot tucked under.
    const QPointF hip = spine.at(0.84) + spine.bellyward(0.84) * 0.04;
    const QPointF knee = hip + QPointF(-0.40, -0.16) * reach;
    const QPointF ankle = knee + QPointF(0.15, 0.30) * reach;
    const QPointF toes = ankle + QPointF(-0.17, 0.01) * reach;
    const QPainterPath leg = limb(hip, knee, 0.24 * limbWidth, 0.17 * limbWidth)
                                 .united(limb(knee, ankle, 0.16 * limbWidth, 0.11 * limbWidth))
                                 .united(limb(ankle, toes, 0.11 * limbWidth, 0.09 * limbWidth));
    figure.parts.push_back({leg, palette::kSkin});

    // Arm folded at the elbow, the hand up by the chin.
    const QPointF shoulder = spine.at(0.26) + spine.bellyward(0.26) * 0.03;
    const QPointF elbow = shoulder + QPointF(-0.03, 0.24) * reach;
    const QPointF hand = elbow + QPointF(-0.21, -0.15) * reach;
    const QPainterPath arm = limb(shoulder, elbow, 0.13 * limbWidth, 0.11 * limbWidth)
                                 .united(limb(elbow, hand, 0.11 * limbWidth, 0.09 * limbWidth))
                                 .united(circle(hand, 0.065 * limbWidth));
    figure.parts.push_back({arm, palette::kSkin});

    // The eye: still open, dark, in week 9; the lids then close over it until late in pregnancy, and a
    // closed eye is what the picture shows from week 10 on.
    const QPointF eye = head + QPointF(-headRadius * 0.50, headRadius * 0.05);
    if (week <= 9) {
        figure.spots.push_back(circle(eye, headRadius * 0.12));
        figure.lines.push_back(arc(eye, headRadius * 0.2, headRadius * 0.18, 30.0, 120.0));
    } else {
        QPainterPath lid;
        lid.moveTo((eye + QPointF(-headRadius * 0.14, 0.0)) * kFigureUnit);
        lid.quadTo((eye + QPointF(0.0, headRadius * 0.13)) * kFigureUnit,
                   (eye + QPointF(headRadius * 0.14, 0.0)) * kFigureUnit);
        figure.lines.push_back(lid);
    }
    figure.lines.push_back(arc(head + QPointF(headRadius * 0.24, headRadius * 0.16), headRadius * 0.15,
                               headRadius * 0.21, 110.0, -220.0));
    return figure;
}

} // namespace orvella::weekpics
