#include "tools/weekpics/WeekPicture.h"

#include "core/Pregnancy.h"
#include "tools/weekpics/DrawingScale.h"
#include "tools/weekpics/EarlyStages.h"
#include "tools/weekpics/Embryo.h"
#include "tools/weekpics/Fetus.h"
#include "tools/weekpics/Palette.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace orvella::weekpics {

namespace {

using namespace layout;
using namespace palette;

const char* const kSans = "DejaVu Sans";
const char* const kCondensed = "DejaVu Sans Condensed";

QFont makeFont(const char* family, int pixelSize, QFont::Weight weight = QFont::Normal, bool italic = false)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    font.setItalic(italic);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

size_t trimesterIndex(int week)
{
    return static_cast<size_t>(trimesterOfWeek(week));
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

QString plainLength(const WeekGrowth& growth)
{
    return growth.lengthCm < 1.0 ? trimmedNumber(growth.lengthCm * 10.0, 2) + QStringLiteral(" mm")
                                 : trimmedNumber(growth.lengthCm, 1) + QStringLiteral(" cm");
}

QString lengthText(const WeekGrowth& growth)
{
    return growth.lengthApproximate() ? QStringLiteral("about ") + plainLength(growth) : plainLength(growth);
}

QString weightText(const WeekGrowth& growth)
{
    if (growth.weightG == QLatin1String("<1"))
        return QStringLiteral("under 1 g");
    const QString value = growth.weightG + QStringLiteral(" g");
    return growth.weightApproximate() ? QStringLiteral("about ") + value : value;
}

// The drawn length and weight with their units written out, as a screen reader should say them: "about
// 3.1 cm" is "about 3.1 centimeters", "1 mm" is "1 millimeter".
QString spokenUnits(const QString& text)
{
    static const QList<std::pair<QString, QString>> units{
        {QStringLiteral(" mm"), QStringLiteral(" millimeter")},
        {QStringLiteral(" cm"), QStringLiteral(" centimeter")},
        {QStringLiteral(" g"), QStringLiteral(" gram")},
    };
    for (const auto& [abbreviation, word] : units) {
        if (!text.endsWith(abbreviation))
            continue;
        const QString number = text.chopped(abbreviation.size());
        const bool one = number == QLatin1String("1") || number.endsWith(QLatin1String(" 1"));
        return number + word + (one ? QString() : QStringLiteral("s"));
    }
    return text;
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

// Keeps a number together with the word after it ("0.2 mm", "1 kg") when text wraps.
QString keepNumbersWithUnits(QString text)
{
    for (qsizetype i = 1; i + 1 < text.size(); ++i) {
        if (text[i] == u' ' && text[i - 1].isDigit())
            text[i] = QChar(0x00a0);
    }
    return text;
}

QString capitalised(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

QString noteBody(const QString& note)
{
    const qsizetype colon = note.indexOf(QLatin1String(": "));
    return keepNumbersWithUnits(capitalised(colon > 0 ? note.mid(colon + 2) : note));
}

// Word-wrapped text from the top of `rect`; returns the height it took.
double drawWrapped(Canvas& canvas, const QRectF& rect, const QString& text, const QFont& font, QRgb ink)
{
    return canvas.drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text, font, ink).height();
}

// The headline figure in the largest size (up to 19 px) that keeps it on one line of the column.
double drawValue(Canvas& canvas, double y, const QString& text)
{
    QFont font = makeFont(kSans, 19, QFont::Bold);
    for (int size = 19; size > 12; --size) {
        font.setPixelSize(size);
        if (QFontMetricsF(font).horizontalAdvance(text) <= kColumnRight - kColumnX)
            break;
    }
    canvas.drawText(QRectF(kColumnX, y, kColumnRight - kColumnX, 24.0), Qt::AlignLeft | Qt::AlignVCenter,
                    text, font, kInk);
    return 24.0;
}

double drawLabel(Canvas& canvas, double y, const QString& text)
{
    QFont font = makeFont(kSans, 9, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    return drawWrapped(canvas, QRectF(kColumnX, y, kColumnRight - kColumnX, 14.0), text, font, kSoftInk);
}

// ---- Page parts -----------------------------------------------------------------------------------

void drawHeader(Canvas& canvas, const WeekGrowth& growth)
{
    QPainter& painter = canvas.painter();
    canvas.drawText(QRectF(kMargin, 8.0, 220.0, 38.0), Qt::AlignLeft | Qt::AlignVCenter,
                    QStringLiteral("Week %1").arg(growth.week), makeFont(kSans, 30, QFont::Bold), kInk);

    const Trimester trimester = trimesterOfWeek(growth.week);
    const QString name = trimesterName(trimester);
    const QFont pillFont = makeFont(kSans, 11, QFont::Bold);
    const double width = QFontMetricsF(pillFont).horizontalAdvance(name) + 20.0;
    const QRectF pill(kPictureSize.width() - kMargin - width, 16.0, width, 22.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(kTrimester[trimesterIndex(growth.week)]));
    painter.drawRoundedRect(pill, 11.0, 11.0);
    canvas.drawText(pill, Qt::AlignCenter, name, pillFont, kInk);

    const QString headline = noteHeadline(growth.note);
    canvas.drawText(QRectF(kMargin + 1.0, 44.0, 340.0, 16.0), Qt::AlignLeft | Qt::AlignVCenter,
                    headline.isEmpty() ? QStringLiteral("Typical size as the week ends") : headline,
                    makeFont(kSans, 11), kSoftInk);
}

void drawRuler(Canvas& canvas, double lengthCm, double pxPerCm, const QString& endLabel)
{
    QPainter& painter = canvas.painter();
    const double x0 = kRulerLeft;
    const double lengthPx = lengthCm * pxPerCm;
    // Ticks at the smallest round unit that leaves them at least 8 px apart; every fifth is longer.
    constexpr std::array<double, 9> units = {0.001, 0.005, 0.01, 0.05, 0.1, 0.5, 1.0, 5.0, 10.0};
    double unit = units.back();
    for (double candidate : units) {
        if (candidate * pxPerCm >= 8.0) {
            unit = candidate;
            break;
        }
    }
    painter.setPen(canvas.linePen(kRuler, 1.0));
    painter.drawLine(QPointF(x0, kRulerY), QPointF(x0 + lengthPx, kRulerY));
    const int ticks = static_cast<int>(std::floor(lengthCm / unit + 1e-9));
    for (int i = 0; i <= ticks; ++i) {
        const double x = x0 + i * unit * pxPerCm;
        const double height = i % 5 == 0 ? 6.0 : 3.5;
        painter.drawLine(QPointF(x, kRulerY), QPointF(x, kRulerY - height));
    }
    painter.setPen(canvas.linePen(kAccent, 1.6));
    painter.drawLine(QPointF(x0 + lengthPx, kRulerY + 2.0), QPointF(x0 + lengthPx, kRulerY - 8.0));

    const QFont font = makeFont(kSans, 10);
    canvas.drawText(QRectF(x0 - 10.0, kRulerY + 3.0, 20.0, 14.0), Qt::AlignHCenter | Qt::AlignTop,
                    QStringLiteral("0"), font, kSoftInk);
    const double labelWidth = QFontMetricsF(font).horizontalAdvance(endLabel) + 2.0;
    const double labelLeft = std::min(x0 + lengthPx - labelWidth / 2.0, kColumnRight - labelWidth);
    canvas.drawText(QRectF(std::max(labelLeft, x0 + 12.0), kRulerY + 3.0, labelWidth, 14.0),
                    Qt::AlignLeft | Qt::AlignTop, endLabel, font, kSoftInk);
}

void drawFacts(Canvas& canvas, const WeekGrowth& growth)
{
    const double width = kColumnRight - kColumnX;
    const QFont textFont = makeFont(kSans, 11);
    const QFont smallFont = makeFont(kCondensed, 10);
    double y = kPanelRect.top() + 2.0;

    y += drawLabel(canvas, y, QStringLiteral("LENGTH")) + 1.0;
    y += drawValue(canvas, y, lengthText(growth));
    y += drawWrapped(canvas, QRectF(kColumnX, y, width, 30.0), measureText(growth.measure), textFont,
                     kSoftInk);
    y +=
        drawWrapped(canvas, QRectF(kColumnX, y, width, 40.0), growth.lengthSource, smallFont, kSoftInk) + 9.0;

    if (growth.week <= 4) {
        // Before the embryo there is nothing to weigh; the note says what is happening instead.
        y += drawWrapped(canvas, QRectF(kColumnX, y, width, kColumnBottom - y), noteBody(growth.note),
                         textFont, kInk) +
             8.0;
    } else {
        y += drawLabel(canvas, y, QStringLiteral("WEIGHT")) + 1.0;
        y += drawValue(canvas, y, weightText(growth));
        y += drawWrapped(canvas, QRectF(kColumnX, y, width, 40.0), growth.weightSource, smallFont, kSoftInk) +
             9.0;
    }
    drawWrapped(canvas, QRectF(kColumnX, y, width, kColumnBottom - y),
                keepNumbersWithUnits(capitalised(growth.comparison)),
                makeFont(kSans, 12, QFont::Normal, true), kSoftInk);
}

// The first week of each trimester, and one past the last week the bar shows.
std::array<int, 4> trimesterStarts()
{
    std::array<int, 4> starts = {1, 0, 0, 41};
    for (int week = kFirstPictureWeek; week <= kLastPictureWeek; ++week) {
        if (trimesterOfWeek(week) != trimesterOfWeek(week - 1))
            starts[trimesterIndex(week)] = week;
    }
    return starts;
}

void drawTimeline(Canvas& canvas, int week)
{
    QPainter& painter = canvas.painter();
    const double left = kMargin;
    const double width = kPictureSize.width() - 2.0 * kMargin;
    // Week N fills the stretch from N-1 to N weeks on a bar that ends at the due date.
    auto xAt = [&](double weeks) { return left + width * weeks * kDaysPerWeek / kDaysToDueDate; };
    const std::array<int, 4> starts = trimesterStarts();
    const size_t current = trimesterIndex(week);

    // Past weeks in the trimester's colour, the weeks still to come in its pale tint.
    QPainterPath bar;
    bar.addRoundedRect(QRectF(left, kBarY, width, kBarHeight), kBarHeight / 2.0, kBarHeight / 2.0);
    painter.save();
    painter.setClipPath(bar);
    painter.setPen(Qt::NoPen);
    for (size_t i = 0; i < 3; ++i) {
        const double from = starts[i] - 1;
        const double to = starts[i + 1] - 1;
        painter.setBrush(QColor(kTrimesterPale[i]));
        painter.drawRect(QRectF(xAt(from), kBarY, xAt(to) - xAt(from), kBarHeight));
        const double doneTo = std::min<double>(to, week);
        if (doneTo > from) {
            painter.setBrush(QColor(kTrimester[i]));
            painter.drawRect(QRectF(xAt(from), kBarY, xAt(doneTo) - xAt(from), kBarHeight));
        }
    }
    painter.setPen(canvas.linePen(kBackground, 2.0));
    for (size_t i = 1; i < 3; ++i)
        painter.drawLine(QPointF(xAt(starts[i] - 1), kBarY), QPointF(xAt(starts[i] - 1), kBarY + kBarHeight));
    painter.restore();

    // The marker sits in the middle of the week being shown.
    const QPointF marker(xAt(week - 0.5), kBarY + kBarHeight / 2.0);
    painter.setPen(canvas.linePen(0xffffff, 2.0));
    painter.setBrush(QColor(kAccent));
    painter.drawEllipse(marker, 6.5, 6.5);

    for (size_t i = 0; i < 3; ++i) {
        const QRectF cell(xAt(starts[i] - 1), kBarY + kBarHeight + 4.0,
                          xAt(starts[i + 1] - 1) - xAt(starts[i] - 1), 14.0);
        const bool isCurrent = i == current;
        canvas.drawText(cell, Qt::AlignHCenter | Qt::AlignTop, trimesterName(static_cast<Trimester>(i)),
                        makeFont(kSans, 10, isCurrent ? QFont::Bold : QFont::Normal),
                        isCurrent ? kInk : kSoftInk);
        const QString span = i == 2
                                 ? QStringLiteral("from week %1").arg(starts[i])
                                 : QStringLiteral("weeks %1\u2013%2").arg(starts[i]).arg(starts[i + 1] - 1);
        canvas.drawText(cell.translated(0.0, 14.0), Qt::AlignHCenter | Qt::AlignTop, span,
                        makeFont(kCondensed, 10), kSoftInk);
    }
}

} // namespace

WeekPicture::WeekPicture(const WeekGrowth& growth, double factor) : m_growth(growth), m_factor(factor)
{
    if (growth.week >= 9)
        m_figure = fetusFigure(growth.week);
    else if (growth.week >= 5)
        m_figure = embryoFigure(growth.week);
}

PaintedPicture WeekPicture::paint(int scale) const
{
    Canvas canvas(kPictureSize, scale, kBackground);
    drawHeader(canvas, m_growth);
    drawPanel(canvas);
    drawFacts(canvas, m_growth);
    drawTimeline(canvas, m_growth.week);
    PaintedPicture picture;
    picture.texts = canvas.texts();
    picture.image = canvas.finish();
    return picture;
}

QImage WeekPicture::paintFigureAlone(int scale) const
{
    Canvas canvas(kPictureSize, scale, kPanel);
    drawBaby(canvas);
    return canvas.finish();
}

// The week's drawing, centred in the figure area.
void WeekPicture::drawBaby(Canvas& canvas) const
{
    const double heightPx = figureLengthCm(m_growth) * kPxPerCm * m_factor;
    const QPointF centre = kFigureArea.center();
    if (m_figure)
        drawFigure(canvas, *m_figure, centre, heightPx);
    else if (m_growth.week == 2)
        drawEgg(canvas, centre, heightPx);
    else if (m_growth.week == 3)
        drawBallOfCells(canvas, centre, heightPx);
    else
        drawImplantation(canvas, centre + QPointF(0.0, -6.0), heightPx);
}

void WeekPicture::drawPanel(Canvas& canvas) const
{
    QPainter& painter = canvas.painter();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(kPanel));
    painter.drawRoundedRect(kPanelRect, 10.0, 10.0);

    drawBaby(canvas);
    canvas.drawText(QRectF(kPanelRect.left() + 10.0, kPanelRect.top() + 6.0, 180.0, 14.0),
                    Qt::AlignLeft | Qt::AlignVCenter, scaleText(m_factor), makeFont(kSans, 10), kSoftInk);

    QString rulerLabel = plainLength(m_growth);
    if (m_growth.measure == QLatin1String("crown-heel"))
        rulerLabel += QStringLiteral(", stretched out");
    drawRuler(canvas, m_growth.lengthCm, kPxPerCm * m_factor, rulerLabel);
}

QString pictureDescription(const WeekGrowth& growth)
{
    const QString headline = noteHeadline(growth.note);
    const QString description =
        QStringLiteral("Week %1, %2. %3: length %4, %5")
            .arg(growth.week)
            .arg(trimesterName(trimesterOfWeek(growth.week)),
                 headline.isEmpty() ? QStringLiteral("Typical size as the week ends") : headline,
                 spokenUnits(lengthText(growth)), measureText(growth.measure));
    if (growth.week <= 4) {
        // The picture prints the note where later weeks have the weight; spaces that hold a number to
        // its unit on the picture are plain spaces to a screen reader.
        const QString note = noteBody(growth.note).replace(QChar(0x00a0), u' ');
        return description + QStringLiteral("; %1. %2").arg(growth.comparison, note);
    }
    return description +
           QStringLiteral("; weight %1; %2.").arg(spokenUnits(weightText(growth)), growth.comparison);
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
