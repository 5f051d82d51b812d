#pragma once

#include "tools/weekpics/Canvas.h"
#include "tools/weekpics/Figure.h"
#include "tools/weekpics/GrowthTable.h"
#include "tools/weekpics/Layout.h"

#include <QImage>

#include <optional>
#include <vector>

namespace orvella::weekpics {

using layout::kPictureSize;

struct PaintedPicture
{
    QImage image;                 // kPictureSize times the scale, in device pixels
    std::vector<DrawnText> texts; // every text on it, with its contrast
};

// One week's picture, ready to be painted at any resolution. The drawing of the baby is built once (its
// shapes are the costly part) and painted at each scale.
class WeekPicture
{
public:
    // `factor` is how many times life size the figure is drawn (see drawingScales).
    WeekPicture(const WeekGrowth& growth, double factor);

    // Paints the picture at `scale` device pixels per logical pixel: 1, or 2 for high-density screens.
    // The result depends only on the growth row, the factor, the scale and the installed DejaVu fonts.
    PaintedPicture paint(int scale) const;

    // Paints the drawing of the baby alone, exactly as the picture draws it, on the panel's colour over
    // the whole picture: for measuring how large it looks. Weeks 5 on.
    QImage paintFigureAlone(int scale) const;

private:
    void drawBaby(Canvas& canvas) const;
    void drawPanel(Canvas& canvas) const;

    WeekGrowth m_growth;
    double m_factor;
    std::optional<Figure> m_figure; // weeks 5 on
};

// What the week's picture shows, in words, for screen readers: the week and its trimester, the headline,
// the length and the weight with their units written out, the familiar-object comparison, and for weeks
// 2 to 4 the note the picture prints instead of a weight. Built from the same row, with the same
// wording, as the texts drawn into the picture.
QString pictureDescription(const WeekGrowth& growth);

// True when the DejaVu families the pictures are drawn with resolve to DejaVu itself; another family
// would silently change the layout and make the pictures differ from machine to machine.
bool dejaVuAvailable(QString& problem);

} // namespace orvella::weekpics
