#include "tools/weekpics/WeekPicture.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace orvella::weekpics {

namespace {

// "Actual size" means actual size on a 96 dpi screen, the resolution the window is laid out for.
constexpr double kPxPerCm = 96.0 / 2.54;

// A soft palette on a warm white ground; the pictures sit beside text panes and should not shout.
constexpr QRgb kBackground = 0xfbf8f4;
constexpr QRgb kPanel = 0xf4efe9;
constexpr QRgb kInk = 0x3c4656;
constexpr QRgb kSoftInk = 0x6e7888;
constexpr QRgb kFaintInk = 0x9aa2ae;
constexpr QRgb kSkin = 0xf3c8b4;
constexpr QRgb kSkinLight = 0xf7d8c9;
constexpr QRgb kSkinLine = 0xd39884;
constexpr QRgb kFeature = 0xb77a68;
constexpr QRgb kCell = 0xf6d6c6;
constexpr QRgb kCellLine = 0xdcaa95;
constexpr QRgb kZona = 0xfdf1ea;
constexpr QRgb kLining = 0xf2d5d3;
constexpr QRgb kLiningGland = 0xebc4c2;
constexpr QRgb kYolk = 0xf5e5bf;
constexpr QRgb kAccent = 0xd98471;
constexpr std::array<QRgb, 3> kTrimester = {0xb9dccb, 0xbfd4ec, 0xd8c7e8};
constexpr std::array<QRgb, 3> kTrimesterPale = {0xe3f1ea, 0xe5edf7, 0xefe8f6};

const char* const kSans = "DejaVu Sans";
const char* const kCondensed = "DejaVu Sans Condensed";

// Layout of the 374x348 picture.
constexpr double kMargin = 16.0;
const QRectF kPanelRect(12.0, 64.0, 202.0, 210.0);
const QRectF kFigureArea(22.0, 82.0, 182.0, 156.0);
constexpr double kRulerY = 252.0;
constexpr double kRulerMaxPx = 172.0;
constexpr double kColumnX = 226.0;
constexpr double kColumnRight = 362.0;
constexpr double kColumnBottom = 276.0;
constexpr double kBarY = 292.0;
constexpr double kBarHeight = 10.0;

QFont makeFont(const char* family, int pixelSize, QFont::Weight weight = QFont::Normal, bool italic = false)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    font.setItalic(italic);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QPen cosmeticPen(QRgb colour, double width)
{
    QPen pen{QColor(colour), width};
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

int trimesterOf(int week)
{
    if (week <= 13)
        return 0;
    return week <= 27 ? 1 : 2;
}

// ---- Scale ----------------------------------------------------------------------------------------

struct Scale
{
    int num;
    int den;
    double factor() const { return static_cast<double>(num) / den; }
};

// Round ratios only, so that the printed scale is one a reader takes in at a glance. The reductions
// are few and far apart so that later weeks share a scale and the baby visibly grows from one
// picture to the next.
constexpr std::array<Scale, 18> kScales = {{{400, 1},
                                            {300, 1},
                                            {200, 1},
                                            {100, 1},
                                            {50, 1},
                                            {40, 1},
                                            {30, 1},
                                            {20, 1},
                                            {10, 1},
                                            {5, 1},
                                            {4, 1},
                                            {3, 1},
                                            {2, 1},
                                            {1, 1},
                                            {1, 2},
                                            {1, 4},
                                            {1, 8},
                                            {1, 12}}};

Scale chooseScale(double lengthCm, double maxPx)
{
    for (const Scale& scale : kScales) {
        if (lengthCm * kPxPerCm * scale.factor() <= maxPx)
            return scale;
    }
    return kScales.back();
}

QString scaleLabel(const Scale& scale)
{
    if (scale.num == scale.den)
        return QStringLiteral("actual size");
    if (scale.num > scale.den)
        return QStringLiteral("enlarged %1\u00d7").arg(scale.num);
    return QStringLiteral("scale 1:%1").arg(scale.den);
}

// ---- Text -----------------------------------------------------------------------------------------

QString trimmedNumber(double value, int decimals)
{
    QString text = QString::number(value, 'f', decimals);
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text;
}

QString lengthText(const WeekGrowth& growth)
{
    const QString value = growth.lengthCm < 1.0
                              ? trimmedNumber(growth.lengthCm * 10.0, 2) + QStringLiteral(" mm")
                              : trimmedNumber(growth.lengthCm, 1) + QStringLiteral(" cm");
    return growth.lengthApproximate() ? QStringLiteral("about ") + value : value;
}

QString weightText(const WeekGrowth& growth)
{
    if (growth.weightG == QLatin1String("<1"))
        return QStringLiteral("under 1 g");
    const QString value = growth.weightG + QStringLiteral(" g");
    return growth.weightApproximate() ? QStringLiteral("about ") + value : value;
}

QString measureText(const QString& measure)
{
    if (measure == QLatin1String("crown-rump"))
        return QStringLiteral("crown to rump");
    if (measure == QLatin1String("crown-heel"))
        return QStringLiteral("head to heel");
    if (measure == QLatin1String("egg diameter"))
        return QStringLiteral("the egg, across");
    if (measure == QLatin1String("ball of cells"))
        return QStringLiteral("the ball of cells, across");
    if (measure == QLatin1String("implanted sac"))
        return QStringLiteral("the sac, across");
    return measure;
}

// The part of a note before ": " is its headline; the rest is the body.
QString noteHeadline(const QString& note)
{
    const qsizetype colon = note.indexOf(QLatin1String(": "));
    return colon > 0 ? note.left(colon) : QString();
}

QString noteBody(const QString& note)
{
    const qsizetype colon = note.indexOf(QLatin1String(": "));
    QString body = colon > 0 ? note.mid(colon + 2) : note;
    if (!body.isEmpty())
        body[0] = body[0].toUpper();
    return body;
}

// Capitalises the first letter and keeps a number together with the word after it ("1 kg").
QString displayPhrase(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    for (qsizetype i = 1; i + 1 < text.size(); ++i) {
        if (text[i] == u' ' && text[i - 1].isDigit())
            text[i] = QChar(0x00a0);
    }
    return text;
}

// Draws word-wrapped text from the top of `rect` and returns the height it took.
double drawWrapped(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font, QRgb colour)
{
    painter.setFont(font);
    painter.setPen(QColor(colour));
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    const QRectF used = painter.boundingRect(rect, flags, text);
    painter.drawText(rect, flags, text);
    return used.height();
}

// The headline figure in the largest size (up to 19 px) that keeps it on one line of the column.
double drawValue(QPainter& painter, double x, double y, const QString& text)
{
    QFont font = makeFont(kSans, 19, QFont::Bold);
    for (int size = 19; size > 12; --size) {
        font.setPixelSize(size);
        if (QFontMetricsF(font).horizontalAdvance(text) <= kColumnRight - x)
            break;
    }
    painter.setFont(font);
    painter.setPen(QColor(kInk));
    painter.drawText(QRectF(x, y, kColumnRight - x, 24.0), Qt::AlignLeft | Qt::AlignVCenter, text);
    return 24.0;
}

double drawLabel(QPainter& painter, double x, double y, const QString& text)
{
    QFont font = makeFont(kSans, 9, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    return drawWrapped(painter, QRectF(x, y, kColumnRight - x, 14.0), text, font, kFaintInk);
}

// ---- Shapes ---------------------------------------------------------------------------------------

// Figures are designed in units of about the crown-rump length but built kFigureUnit times larger:
// the boolean path operations flatten curves with a fixed tolerance, which at unit size would turn
// every circle into a hexagon.
constexpr double kFigureUnit = 400.0;

QPainterPath capsule(QPointF from, QPointF to, double width)
{
    QPainterPath line(from * kFigureUnit);
    line.lineTo(to * kFigureUnit);
    QPainterPathStroker stroker;
    stroker.setWidth(width * kFigureUnit);
    stroker.setCapStyle(Qt::RoundCap);
    return stroker.createStroke(line).simplified();
}

QPainterPath circle(QPointF centre, double radius)
{
    QPainterPath path;
    path.addEllipse(centre * kFigureUnit, radius * kFigureUnit, radius * kFigureUnit);
    return path;
}

// A tube of varying radius along `spine`, used for the embryo's curled body and the fetus's trunk: the
// union of closely spaced discs. Offsetting the outline instead would fold over itself wherever the
// spine bends more tightly than the tube is thick.
QPainterPath tube(const QPainterPath& unitSpine, double (*radiusAt)(double), double unitRadiusScale)
{
    const QPainterPath spine = QTransform::fromScale(kFigureUnit, kFigureUnit).map(unitSpine);
    constexpr int kSamples = 120;
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (int i = 0; i <= kSamples; ++i) {
        const double u = static_cast<double>(i) / kSamples;
        const double radius = radiusAt(u) * unitRadiusScale * kFigureUnit;
        path.addEllipse(spine.pointAtPercent(u), radius, radius);
    }
    return path.simplified();
}

// Keeps only the outer boundary of a united shape: where two pieces only nearly touch, the union can
// leave specks of background inside the figure.
QPainterPath outerOutline(const QPainterPath& shape)
{
    const QList<QPolygonF> polygons = shape.toSubpathPolygons();
    QPolygonF outer;
    double largest = -1.0;
    for (const QPolygonF& polygon : polygons) {
        const QRectF box = polygon.boundingRect();
        if (box.width() * box.height() > largest) {
            largest = box.width() * box.height();
            outer = polygon;
        }
    }
    QPainterPath path;
    path.addPolygon(outer);
    path.closeSubpath();
    return path;
}

struct Part
{
    QPainterPath path;
    QRgb fill;
};

struct Figure
{
    std::vector<Part> parts;
    std::vector<QPainterPath> lines; // closed eyes, ear: drawn as strokes over the parts
    std::vector<QPainterPath> spots; // eye spot of the early embryo, filled
    QRectF bounds() const
    {
        QRectF box;
        for (const Part& part : parts)
            box = box.united(part.path.boundingRect());
        return box;
    }
};

double lerp(double a, double b, double t)
{
    return a + (b - a) * t;
}

// A radius profile along a spine: straight lines between the given radii at the given fractions.
template <size_t N>
double profileAt(double u, const std::array<double, N>& at, const std::array<double, N>& radii)
{
    for (size_t i = 1; i < N; ++i) {
        if (u <= at[i])
            return lerp(radii[i - 1], radii[i], (u - at[i - 1]) / (at[i] - at[i - 1]));
    }
    return radii.back();
}

// The embryo of weeks 5 to 8: a curled tube with a large head, limb buds that lengthen week by week
// and a tail that shrinks. Body, head and buds are one outline, as they are one piece of tissue.
Figure embryoFigure(int week)
{
    const double t = std::clamp((week - 5) / 3.0, 0.0, 1.0);
    Figure figure;

    QPainterPath spine(QPointF(0.0, 0.0));
    spine.cubicTo(QPointF(0.55, -0.25), QPointF(0.98, 0.50), QPointF(0.55, 0.92));
    const double tail = lerp(1.0, 0.35, t);
    spine.cubicTo(QPointF(0.55 - 0.25 * tail, 0.92 + 0.25 * tail),
                  QPointF(0.55 - 0.65 * tail, 0.92 + 0.18 * tail),
                  QPointF(0.55 - 0.70 * tail, 0.92 - 0.10 * tail));
    const auto radius = [](double u) {
        return profileAt<7>(u, {0.0, 0.15, 0.35, 0.55, 0.72, 0.88, 1.0},
                            {0.24, 0.23, 0.21, 0.19, 0.14, 0.07, 0.03});
    };
    QPainterPath body = tube(spine, radius, lerp(0.85, 1.0, t));
    const QPointF head(-0.02, 0.02);
    body = body.united(circle(head, lerp(0.30, 0.40, t)));
    // The heart bulge swells from the inside of the curve, under the head.
    const QPointF chest = spine.pointAtPercent(0.3);
    QPointF inward = QPointF(0.42, 0.50) - chest;
    inward /= std::hypot(inward.x(), inward.y());
    body = body.united(circle(chest + inward * 0.17, lerp(0.16, 0.11, t)));
    if (week >= 6) {
        // Limb buds grow out of the inside of the curve, the arms level with the heart, the legs lower.
        const auto bud = [&](double along, double length, double width, QPointF lean) {
            const QPointF root = spine.pointAtPercent(along);
            QPointF towardCurve = QPointF(0.42, 0.50) - root;
            towardCurve /= std::hypot(towardCurve.x(), towardCurve.y());
            const QPointF base = root + towardCurve * 0.08;
            QPointF direction = towardCurve + lean;
            direction /= std::hypot(direction.x(), direction.y());
            return capsule(base, base + direction * (0.12 + length), width);
        };
        body = body.united(bud(0.42, lerp(0.02, 0.22, t), lerp(0.14, 0.11, t), QPointF(-0.2, 0.6)));
        body = body.united(bud(0.66, lerp(0.0, 0.18, t), lerp(0.15, 0.12, t), QPointF(-0.6, -0.2)));
        figure.spots.push_back(circle(head + QPointF(-0.15, 0.02), lerp(0.035, 0.05, t)));
    }
    figure.parts.push_back({outerOutline(body), week <= 6 ? kSkinLight : kSkin});
    return figure;
}

// The curled fetus from week 9 on, facing left. Proportions change slowly: the head takes a smaller
// share and the limbs and body fill out.
Figure fetusFigure(int week)
{
    const double f = std::clamp((week - 9) / 31.0, 0.0, 1.0);
    Figure figure;

    QPainterPath spine(QPointF(0.04, 0.38));
    spine.cubicTo(QPointF(0.46, 0.48), QPointF(0.62, 0.86), QPointF(0.32, 1.04));
    const auto radius = [](double u) {
        return profileAt<5>(u, {0.0, 0.25, 0.6, 0.85, 1.0}, {0.13, 0.20, 0.24, 0.23, 0.19});
    };
    const double headRadius = lerp(0.33, 0.26, f);
    const QPointF head(-0.02, 0.30);
    const QPainterPath body = tube(spine, radius, lerp(0.92, 1.10, f))
                                  .united(circle(head, headRadius))
                                  .united(circle(QPointF(0.24, 1.02), 0.2));
    figure.parts.push_back({outerOutline(body), kSkin});

    // Leg drawn up in front of the belly: thigh to the knee, shin back down, foot tucked under.
    const QPointF hip(0.30, 1.00);
    const QPointF knee(-0.08, 0.84);
    const QPointF ankle(0.12, 1.12);
    const QPainterPath leg = capsule(hip, knee, lerp(0.20, 0.25, f))
                                 .united(capsule(knee, ankle, lerp(0.13, 0.16, f)))
                                 .united(capsule(ankle, ankle + QPointF(-0.15, 0.01), lerp(0.08, 0.10, f)));
    figure.parts.push_back({leg, kSkin});

    // Arm folded at the elbow, the hand up by the chin.
    const QPointF shoulder(0.22, 0.60);
    const QPointF elbow(0.12, 0.80);
    const QPointF hand(-0.11, 0.64);
    const QPainterPath arm = capsule(shoulder, elbow, lerp(0.11, 0.13, f))
                                 .united(capsule(elbow, hand, lerp(0.09, 0.11, f)))
                                 .united(circle(hand, lerp(0.06, 0.075, f)));
    figure.parts.push_back({arm, kSkin});

    // Closed eye and ear.
    QPainterPath eye;
    const QPointF eyeCentre = head + QPointF(-headRadius * 0.48, headRadius * 0.02);
    eye.moveTo(eyeCentre + QPointF(-headRadius * 0.13, 0.0));
    eye.quadTo(eyeCentre + QPointF(0.0, headRadius * 0.12), eyeCentre + QPointF(headRadius * 0.13, 0.0));
    figure.lines.push_back(eye);
    QPainterPath ear;
    const QRectF earBox(head + QPointF(headRadius * 0.22 - 0.05, headRadius * 0.12 - 0.07),
                        QSizeF(0.10, 0.14));
    ear.arcMoveTo(earBox, 110.0);
    ear.arcTo(earBox, 110.0, -220.0);
    figure.lines.push_back(ear);
    const QTransform toFigure = QTransform::fromScale(kFigureUnit, kFigureUnit);
    for (QPainterPath& line : figure.lines)
        line = toFigure.map(line);
    return figure;
}

// Draws `figure` centred in `area`, scaled so that its height is `heightPx`.
void drawFigure(QPainter& painter, const Figure& figure, const QRectF& area, double heightPx)
{
    const QRectF box = figure.bounds();
    const double scale = heightPx / box.height();
    painter.save();
    painter.translate(area.center());
    painter.scale(scale, scale);
    painter.translate(-box.center());
    const double outline = std::clamp(heightPx / 90.0, 0.8, 1.4);
    for (const Part& part : figure.parts) {
        painter.setPen(cosmeticPen(kSkinLine, outline));
        painter.setBrush(QColor(part.fill));
        painter.drawPath(part.path);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(cosmeticPen(kFeature, std::max(outline, 1.1)));
    for (const QPainterPath& line : figure.lines)
        painter.drawPath(line);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(kFeature));
    for (const QPainterPath& spot : figure.spots)
        painter.drawPath(spot);
    painter.restore();
}

void drawEgg(QPainter& painter, QPointF centre, double diameter)
{
    const double r = diameter / 2.0;
    // The few follicle cells still clinging to the egg (corona radiata).
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(kSkinLight));
    for (int i = 0; i < 16; ++i) {
        const double angle = (i * 22.5 + (i % 2) * 6.0) * std::numbers::pi / 180.0;
        const double distance = r * (i % 2 == 0 ? 1.17 : 1.13);
        painter.drawEllipse(centre + QPointF(std::cos(angle), std::sin(angle)) * distance, r * 0.13,
                            r * 0.11);
    }
    painter.setPen(cosmeticPen(kCellLine, 1.4));
    painter.setBrush(QColor(kZona));
    painter.drawEllipse(centre, r, r);
    painter.setPen(cosmeticPen(kCellLine, 0.8));
    painter.setBrush(QColor(kCell));
    painter.drawEllipse(centre, r * 0.80, r * 0.80);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(kSkin));
    painter.drawEllipse(centre + QPointF(r * 0.16, -r * 0.14), r * 0.22, r * 0.22);
}

void drawBallOfCells(QPainter& painter, QPointF centre, double diameter)
{
    const double r = diameter / 2.0;
    painter.setPen(cosmeticPen(kCellLine, 1.4));
    painter.setBrush(QColor(kZona));
    painter.drawEllipse(centre, r, r);
    painter.setPen(cosmeticPen(kCellLine, 1.0));
    painter.setBrush(QColor(kCell));
    const double cell = r * 0.33;
    painter.drawEllipse(centre + QPointF(r * 0.02, r * 0.03), cell, cell);
    for (int i = 0; i < 6; ++i) {
        const double angle = (i * 60.0 + 15.0) * std::numbers::pi / 180.0;
        painter.drawEllipse(centre + QPointF(std::cos(angle), std::sin(angle)) * (r * 0.56), cell * 0.97,
                            cell * 0.93);
    }
}

void drawImplantation(QPainter& painter, const QRectF& area, QPointF centre, double diameter)
{
    const double r = diameter / 2.0;

    // A strip of womb lining with a gently uneven surface; the sac sits mostly below that surface.
    const double top = centre.y() - r * 0.55;
    const double bottom = std::min(area.bottom(), centre.y() + r * 1.7);
    const double left = kPanelRect.left();
    const double right = kPanelRect.right();
    const int waves = 8;
    const double step = (right - left) / waves;
    QPainterPath lining(QPointF(left, top));
    for (int i = 0; i < waves; ++i)
        lining.quadTo(QPointF(left + step * (i + 0.5), top + (i % 2 == 0 ? -4.0 : 4.0)),
                      QPointF(left + step * (i + 1), top));
    lining.lineTo(right, bottom);
    for (int i = waves; i > 0; --i)
        lining.quadTo(QPointF(left + step * (i - 0.5), bottom + (i % 2 == 0 ? 3.0 : -3.0)),
                      QPointF(left + step * (i - 1), bottom));
    lining.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(kLining));
    painter.drawPath(lining);
    // Glands dotted through the lining, clear of the sac.
    painter.setBrush(QColor(kLiningGland));
    for (int i = 0; i < 9; ++i) {
        const QPointF gland(left + 12.0 + i * (right - left - 24.0) / 8.0,
                            (top + bottom) / 2.0 + (i % 2 == 0 ? 8.0 : -6.0));
        if (std::hypot(gland.x() - centre.x(), gland.y() - centre.y()) > r + 10.0)
            painter.drawEllipse(gland, 4.0, 7.0);
    }

    // The sac, with the flat embryonic disc and the small yolk sac below it.
    QPainterPath sac;
    sac.addEllipse(centre, r, r);
    painter.setPen(cosmeticPen(kCellLine, 1.3));
    painter.setBrush(QColor(kZona));
    painter.drawPath(sac);
    // Where the sac lies inside the lining, the lining shows through a little.
    painter.save();
    painter.setClipPath(sac);
    QColor veil(kLining);
    veil.setAlpha(110);
    painter.setPen(Qt::NoPen);
    painter.setBrush(veil);
    painter.drawPath(lining);
    painter.restore();
    painter.setPen(cosmeticPen(kCellLine, 1.3));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(sac);

    painter.setPen(cosmeticPen(kCellLine, 0.9));
    painter.setBrush(QColor(kSkin));
    painter.drawEllipse(QRectF(centre.x() - r * 0.38, centre.y() - r * 0.22, r * 0.76, r * 0.18));
    painter.setBrush(QColor(kYolk));
    painter.drawEllipse(centre + QPointF(0.0, r * 0.2), r * 0.24, r * 0.22);
}

// ---- Page parts -----------------------------------------------------------------------------------

void drawHeader(QPainter& painter, const WeekGrowth& growth)
{
    painter.setPen(QColor(kInk));
    painter.setFont(makeFont(kSans, 30, QFont::Bold));
    painter.drawText(QRectF(kMargin, 8.0, 220.0, 38.0), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Week %1").arg(growth.week));

    static const std::array<QString, 3> names = {
        QStringLiteral("1st trimester"), QStringLiteral("2nd trimester"), QStringLiteral("3rd trimester")};
    const int trimester = trimesterOf(growth.week);
    const QFont pillFont = makeFont(kSans, 11, QFont::Bold);
    const double width =
        QFontMetricsF(pillFont).horizontalAdvance(names[static_cast<size_t>(trimester)]) + 20.0;
    const QRectF pill(374.0 - kMargin - width, 16.0, width, 22.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(kTrimester[static_cast<size_t>(trimester)]));
    painter.drawRoundedRect(pill, 11.0, 11.0);
    painter.setPen(QColor(kInk));
    painter.setFont(pillFont);
    painter.drawText(pill, Qt::AlignCenter, names[static_cast<size_t>(trimester)]);

    const QString headline = noteHeadline(growth.note);
    painter.setPen(QColor(kSoftInk));
    painter.setFont(makeFont(kSans, 11));
    painter.drawText(QRectF(kMargin + 1.0, 44.0, 340.0, 16.0), Qt::AlignLeft | Qt::AlignVCenter,
                     headline.isEmpty() ? QStringLiteral("Typical size as the week ends") : headline);
}

void drawRuler(QPainter& painter, double lengthCm, double pxPerCm, const QString& endLabel)
{
    const double x0 = kPanelRect.left() + 14.0;
    const double lengthPx = lengthCm * pxPerCm;
    // Ticks at the smallest round unit that leaves them at least 6 px apart; every fifth is longer.
    constexpr std::array<double, 8> units = {0.001, 0.01, 0.1, 0.5, 1.0, 5.0, 10.0, 50.0};
    double unit = units.back();
    for (double candidate : units) {
        if (candidate * pxPerCm >= 6.0) {
            unit = candidate;
            break;
        }
    }
    painter.setPen(cosmeticPen(kSoftInk, 1.0));
    painter.drawLine(QPointF(x0, kRulerY), QPointF(x0 + lengthPx, kRulerY));
    const int ticks = static_cast<int>(std::floor(lengthCm / unit + 1e-9));
    for (int i = 0; i <= ticks; ++i) {
        const double x = x0 + i * unit * pxPerCm;
        const double height = i % 5 == 0 ? 6.0 : 3.5;
        painter.drawLine(QPointF(x, kRulerY), QPointF(x, kRulerY - height));
    }
    painter.setPen(cosmeticPen(kAccent, 1.6));
    painter.drawLine(QPointF(x0 + lengthPx, kRulerY + 2.0), QPointF(x0 + lengthPx, kRulerY - 8.0));

    painter.setFont(makeFont(kSans, 10));
    painter.setPen(QColor(kSoftInk));
    painter.drawText(QRectF(x0 - 10.0, kRulerY + 3.0, 20.0, 14.0), Qt::AlignHCenter | Qt::AlignTop,
                     QStringLiteral("0"));
    const double labelWidth = QFontMetricsF(painter.font()).horizontalAdvance(endLabel) + 2.0;
    const double labelLeft =
        std::min(x0 + lengthPx - labelWidth / 2.0, kPanelRect.right() - 6.0 - labelWidth);
    painter.drawText(QRectF(std::max(labelLeft, x0 + 12.0), kRulerY + 3.0, labelWidth, 14.0),
                     Qt::AlignLeft | Qt::AlignTop, endLabel);
}

void drawPanel(QPainter& painter, const WeekGrowth& growth)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(kPanel));
    painter.drawRoundedRect(kPanelRect, 10.0, 10.0);

    // A crown-heel length is taken stretched out; the curled baby's crown-rump extent is about two
    // thirds of it, so the figure is drawn at that height and the ruler shows the full length.
    // The egg and the sac are kept smaller than the frame: the egg's surrounding cells and the womb
    // lining around the sac need room too.
    const bool headToHeel = growth.measure == QLatin1String("crown-heel");
    double limit = kFigureArea.height();
    if (headToHeel)
        limit = kRulerMaxPx;
    else if (growth.week == 2)
        limit = kFigureArea.height() / 1.32;
    else if (growth.week == 4)
        limit = kFigureArea.height() * 0.6;
    const Scale scale = chooseScale(growth.lengthCm, limit);
    const double pxPerCm = kPxPerCm * scale.factor();
    const double lengthPx = growth.lengthCm * pxPerCm;

    painter.setPen(QColor(kSoftInk));
    painter.setFont(makeFont(kSans, 10));
    painter.drawText(QRectF(kPanelRect.left() + 10.0, kPanelRect.top() + 6.0, 180.0, 14.0),
                     Qt::AlignLeft | Qt::AlignVCenter, scaleLabel(scale));

    const QPointF centre = kFigureArea.center();
    if (growth.week == 2) {
        drawEgg(painter, centre, lengthPx);
    } else if (growth.week == 3) {
        drawBallOfCells(painter, centre, lengthPx);
    } else if (growth.week == 4) {
        drawImplantation(painter, kFigureArea, centre + QPointF(0.0, -6.0), lengthPx);
    } else if (growth.week <= 8) {
        drawFigure(painter, embryoFigure(growth.week), kFigureArea, lengthPx);
    } else {
        drawFigure(painter, fetusFigure(growth.week), kFigureArea, headToHeel ? lengthPx * 0.66 : lengthPx);
    }

    QString rulerLabel = lengthText(growth).remove(QStringLiteral("about "));
    if (headToHeel)
        rulerLabel += QStringLiteral(", stretched out");
    drawRuler(painter, growth.lengthCm, pxPerCm, rulerLabel);
}

void drawFacts(QPainter& painter, const WeekGrowth& growth)
{
    const double width = kColumnRight - kColumnX;
    const QFont textFont = makeFont(kSans, 11);
    const QFont smallFont = makeFont(kCondensed, 10);
    double y = kPanelRect.top() + 2.0;

    y += drawLabel(painter, kColumnX, y, QStringLiteral("LENGTH")) + 1.0;
    y += drawValue(painter, kColumnX, y, lengthText(growth));
    y += drawWrapped(painter, QRectF(kColumnX, y, width, 30.0), measureText(growth.measure), textFont,
                     kSoftInk);
    y += drawWrapped(painter, QRectF(kColumnX, y, width, 40.0), growth.lengthSource, smallFont, kFaintInk) +
         9.0;

    if (growth.week <= 4) {
        // Before the embryo there is nothing to weigh; the note says what is happening instead.
        y += drawWrapped(painter, QRectF(kColumnX, y, width, kColumnBottom - y), noteBody(growth.note),
                         textFont, kInk) +
             8.0;
    } else {
        y += drawLabel(painter, kColumnX, y, QStringLiteral("WEIGHT")) + 1.0;
        y += drawValue(painter, kColumnX, y, weightText(growth));
        y += drawWrapped(painter, QRectF(kColumnX, y, width, 40.0), growth.weightSource, smallFont,
                         kFaintInk) +
             9.0;
    }
    drawWrapped(painter, QRectF(kColumnX, y, width, kColumnBottom - y), displayPhrase(growth.comparison),
                makeFont(kSans, 12, QFont::Normal, true), kSoftInk);
}

void drawTimeline(QPainter& painter, int week)
{
    const double left = kMargin;
    const double width = 374.0 - 2.0 * kMargin;
    auto xAt = [&](double weeks) { return left + width * weeks / 40.0; };
    constexpr std::array<int, 4> bounds = {0, 13, 27, 40};
    const int current = trimesterOf(week);

    // Past weeks in the trimester's colour, the weeks still to come in its pale tint.
    QPainterPath bar;
    bar.addRoundedRect(QRectF(left, kBarY, width, kBarHeight), kBarHeight / 2.0, kBarHeight / 2.0);
    painter.save();
    painter.setClipPath(bar);
    painter.setPen(Qt::NoPen);
    for (size_t i = 0; i < 3; ++i) {
        const double from = bounds[i];
        const double to = bounds[i + 1];
        painter.setBrush(QColor(kTrimesterPale[i]));
        painter.drawRect(QRectF(xAt(from), kBarY, xAt(to) - xAt(from), kBarHeight));
        const double doneTo = std::min<double>(to, week);
        if (doneTo > from) {
            painter.setBrush(QColor(kTrimester[i]));
            painter.drawRect(QRectF(xAt(from), kBarY, xAt(doneTo) - xAt(from), kBarHeight));
        }
    }
    painter.setPen(cosmeticPen(kBackground, 2.0));
    for (size_t i = 1; i < 3; ++i)
        painter.drawLine(QPointF(xAt(bounds[i]), kBarY), QPointF(xAt(bounds[i]), kBarY + kBarHeight));
    painter.restore();

    // The marker sits in the middle of the week being shown.
    const QPointF marker(xAt(week - 0.5), kBarY + kBarHeight / 2.0);
    painter.setPen(cosmeticPen(0xffffff, 2.0));
    painter.setBrush(QColor(kAccent));
    painter.drawEllipse(marker, 6.5, 6.5);

    static const std::array<QString, 3> names = {
        QStringLiteral("1st trimester"), QStringLiteral("2nd trimester"), QStringLiteral("3rd trimester")};
    static const std::array<QString, 3> spans = {QStringLiteral("weeks 1\u201313"),
                                                 QStringLiteral("weeks 14\u201327"),
                                                 QStringLiteral("weeks 28\u201340")};
    for (size_t i = 0; i < 3; ++i) {
        const QRectF cell(xAt(bounds[i]), kBarY + kBarHeight + 4.0, xAt(bounds[i + 1]) - xAt(bounds[i]),
                          14.0);
        const bool isCurrent = static_cast<int>(i) == current;
        painter.setFont(makeFont(kSans, 10, isCurrent ? QFont::Bold : QFont::Normal));
        painter.setPen(QColor(isCurrent ? kInk : kSoftInk));
        painter.drawText(cell, Qt::AlignHCenter | Qt::AlignTop, names[i]);
        painter.setFont(makeFont(kCondensed, 10));
        painter.setPen(QColor(kFaintInk));
        painter.drawText(cell.translated(0.0, 14.0), Qt::AlignHCenter | Qt::AlignTop, spans[i]);
    }
}

} // namespace

QImage paintWeekPicture(const WeekGrowth& growth)
{
    QImage image(kPictureSize, QImage::Format_RGB32);
    image.fill(QColor(kBackground));
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    drawHeader(painter, growth);
    drawPanel(painter, growth);
    drawFacts(painter, growth);
    drawTimeline(painter, growth.week);
    painter.end();
    return image;
}

bool dejaVuAvailable(QString& problem)
{
    for (const char* family : {kSans, kCondensed}) {
        const QFontInfo info(makeFont(family, 12));
        if (!info.family().startsWith(QLatin1String("DejaVu Sans"))) {
            problem = QStringLiteral("font \"%1\" resolves to \"%2\"; install fonts-dejavu-core")
                          .arg(QLatin1String(family), info.family());
            return false;
        }
    }
    return true;
}

} // namespace orvella::weekpics
