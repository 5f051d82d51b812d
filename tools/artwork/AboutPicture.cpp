#include "AboutPicture.h"

#include "ProgramIcon.h"
#include "TextOutline.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace orvella::artwork {

namespace {

const QColor kSkin(0xf8, 0xd3, 0xb8);
const QColor kSkinShade(0xee, 0xb9, 0x98);
const QColor kHair(0x7a, 0x4b, 0x3a);
const QColor kHairShade(0x62, 0x3a, 0x2d);
const QColor kDress(0xf3, 0xa5, 0xb6);
const QColor kDressShade(0xe3, 0x8a, 0xa0);
const QColor kBlanket(0xff, 0xe7, 0xa8);
const QColor kBlanketShade(0xf2, 0xcf, 0x84);
const QColor kLine(0x6a, 0x45, 0x3c);
const QColor kBlush(0xf2, 0x8f, 0x9a, 110);

QPainterPath ellipse(QPointF centre, qreal rx, qreal ry)
{
    QPainterPath path;
    path.addEllipse(centre, rx, ry);
    return path;
}

void fill(QPainter& painter, const QPainterPath& path, const QBrush& brush)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush);
    painter.drawPath(path);
}

// A closed, smiling eye: a short arc bowing downwards, as a face does when it looks down at a baby.
void closedEye(QPainter& painter, QPointF centre, qreal halfWidth, qreal width)
{
    QPainterPath arc;
    arc.moveTo(centre.x() - halfWidth, centre.y());
    arc.quadTo(centre.x(), centre.y() + halfWidth * 0.9, centre.x() + halfWidth, centre.y());
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kLine, width, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(arc);
}

void smile(QPainter& painter, QPointF centre, qreal halfWidth, qreal width)
{
    QPainterPath arc;
    arc.moveTo(centre.x() - halfWidth, centre.y());
    arc.quadTo(centre.x(), centre.y() + halfWidth * 0.8, centre.x() + halfWidth, centre.y());
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0xc2, 0x5a, 0x6a), width, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(arc);
}

void paintMother(QPainter& painter)
{
    // Soft backdrop that sets the figure apart from the white page.
    QRadialGradient halo(QPointF(180, 100), 80);
    halo.setColorAt(0.0, QColor(0xfc, 0xe3, 0xde));
    halo.setColorAt(0.85, QColor(0xfd, 0xec, 0xe7));
    halo.setColorAt(1.0, QColor(0xfd, 0xef, 0xea, 0));
    fill(painter, ellipse(QPointF(180, 104), 78, 78), halo);

    // Long hair behind the shoulders.
    QPainterPath hairBack;
    hairBack.moveTo(150, 60);
    hairBack.cubicTo(148, 24, 214, 22, 212, 60);
    hairBack.cubicTo(214, 84, 220, 100, 214, 116);
    hairBack.lineTo(150, 116);
    hairBack.cubicTo(144, 100, 150, 84, 150, 60);
    fill(painter, hairBack, kHairShade);

    // Dress: round shoulders running down out of the picture.
    QPainterPath dress;
    dress.moveTo(122, 198);
    dress.cubicTo(122, 140, 130, 104, 162, 98);
    dress.lineTo(200, 98);
    dress.cubicTo(232, 104, 240, 140, 240, 198);
    dress.closeSubpath();
    fill(painter, dress, kDress);

    QPainterPath neck;
    neck.addRoundedRect(QRectF(172, 74, 20, 30), 6, 6);
    fill(painter, neck, kSkinShade);
    QPainterPath neckline;
    neckline.moveTo(166, 98);
    neckline.quadTo(182, 114, 198, 98);
    neckline.closeSubpath();
    fill(painter, neckline, kSkinShade);

    fill(painter, ellipse(QPointF(182, 60), 21, 24), kSkin);

    // Hair over the forehead, parted a little to one side.
    QPainterPath fringe;
    fringe.moveTo(160, 64);
    fringe.cubicTo(154, 24, 210, 22, 204, 64);
    fringe.cubicTo(200, 50, 192, 44, 184, 42);
    fringe.cubicTo(178, 48, 168, 54, 160, 64);
    fill(painter, fringe, kHair);

    closedEye(painter, QPointF(174, 63), 4.0, 1.6);
    closedEye(painter, QPointF(191, 63), 4.0, 1.6);
    fill(painter, ellipse(QPointF(170, 71), 4.0, 2.6), kBlush);
    fill(painter, ellipse(QPointF(195, 71), 4.0, 2.6), kBlush);
    smile(painter, QPointF(182.5, 75), 3.5, 1.6);

    // Her other arm, bent under the baby's head; the bundle hides all but the elbow.
    QPainterPath crook;
    crook.moveTo(149, 110);
    crook.cubicTo(130, 130, 126, 164, 156, 170);
    painter.setPen(QPen(kDressShade, 16, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(crook);

    // The baby, wrapped in a blanket and held across her chest.
    painter.save();
    painter.translate(176, 142);
    painter.rotate(-12);
    QPainterPath bundle;
    bundle.addRoundedRect(QRectF(-46, -22, 92, 44), 22, 22);
    fill(painter, bundle, kBlanket);
    QPainterPath fold;
    fold.moveTo(-10, -22);
    fold.cubicTo(0, -4, 20, 6, 46, 2);
    painter.setPen(QPen(kBlanketShade, 2.0, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(fold);
    fill(painter, ellipse(QPointF(-28, -4), 18, 18), kBlanketShade);
    fill(painter, ellipse(QPointF(-27, -3), 13, 13), kSkin);
    closedEye(painter, QPointF(-32, -4), 2.6, 1.3);
    closedEye(painter, QPointF(-21, -4), 2.6, 1.3);
    fill(painter, ellipse(QPointF(-34, 2), 2.6, 1.8), kBlush);
    fill(painter, ellipse(QPointF(-19, 2), 2.6, 1.8), kBlush);
    smile(painter, QPointF(-26.5, 4), 2.0, 1.2);
    painter.restore();

    // Her forearm under the bundle, the hand resting on the blanket.
    QPainterPath arm;
    arm.moveTo(234, 146);
    arm.cubicTo(228, 174, 200, 182, 176, 174);
    QPen sleeve(kDressShade, 17, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(sleeve);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(arm);
    fill(painter, ellipse(QPointF(171, 170), 8.5, 6.5), kSkin);
}

void paintTitle(QPainter& painter)
{
    paintIconMark(painter, QRectF(34, 38, 48, 48));

    const QPainterPath name = textOutline(QLatin1String(kSerifBold), 26, QStringLiteral("Orvella"));
    const QRectF nameBox = name.boundingRect();
    fill(painter, name.translated(58 - nameBox.center().x(), 127), QColor(0x8c, 0x34, 0x52));

    const QPainterPath version = textOutline(QLatin1String(kSans), 14, QStringLiteral("1.0"));
    const QRectF versionBox = version.boundingRect();
    // Dark enough to read at 4.5:1 on the white ground.
    fill(painter, version.translated(58 - versionBox.center().x(), 150), QColor(0xa6, 0x5a, 0x72));
}

} // namespace

QImage drawAboutPicture(int scale)
{
    // Every shape is a path or a pen of a given width, so the painter's scale draws them sharp at 2x.
    QImage image(QSize(255, 198) * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paintMother(painter);
    paintTitle(painter);
    painter.end();
    return image;
}

} // namespace orvella::artwork
