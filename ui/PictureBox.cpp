#include "ui/PictureBox.h"

#include "core/Paths.h"
#include "core/PixelSink.h"
#include "ui/Legibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFileInfo>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>
#include <cstdint>

namespace orvella {

namespace {

// Lends the decoder the image's own rows. Kept as 32-bit pixels, the backing store's own format, so that
// every later paint is a plain copy rather than a conversion of the whole picture.
class ImageRows final : public PixelSink
{
public:
    explicit ImageRows(QImage& image) : m_image(image) {}

    bool begin(int width, int height) override
    {
        m_image = QImage(width, height, QImage::Format_RGB32);
        return !m_image.isNull();
    }
    std::uint32_t* row(int y) override { return reinterpret_cast<std::uint32_t*>(m_image.scanLine(y)); }

private:
    QImage& m_image;
};

QString twinPath(const QString& path)
{
    return scaledPicturePath(path, 2);
}

// A picture to a screen reader: an image, named by its accessible name and described by what it shows.
class PictureAccessible final : public QAccessibleWidget
{
public:
    explicit PictureAccessible(PictureBox* box) : QAccessibleWidget(box, QAccessible::Graphic) {}
};

QAccessibleInterface* pictureAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("orvella::PictureBox"))
        return new PictureAccessible(static_cast<PictureBox*>(object));
    return nullptr;
}

} // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(pictureAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
}

PictureBox::FileStamp PictureBox::stampOf(const QString& path)
{
    const QFileInfo info(path);
    // The change time moves whenever the file is rewritten or replaced, also by a copy that keeps the
    // modification time of its source.
    return {info.absoluteFilePath(), info.size(), info.lastModified(),
            info.fileTime(QFileDevice::FileMetadataChangeTime)};
}

bool PictureBox::showFile(const QString& path)
{
    const bool shown = choose(path, devicePixelRatioF() > 1);
    describe();
    update();
    emit pictureChanged();
    return shown;
}

bool PictureBox::choose(const QString& path, bool dense)
{
    m_requested = path;
    m_chosenDense = dense;
    if (dense) {
        const QString twin = twinPath(path);
        const bool foundDamaged = m_damagedTwin && *m_damagedTwin == stampOf(twin);
        if (!foundDamaged && QFileInfo(twin).isFile() && loadFile(twin, 2))
            return true;
    }
    if (loadFile(path, 1))
        return true;
    forget();
    return false;
}

bool PictureBox::loadFile(const QString& path, qreal pixelsPerPoint)
{
    FileStamp stamp = stampOf(path);
    const bool decodedForThisBox = m_image.isNull() || m_decodedFor == deviceSize();
    if (m_source && *m_source == stamp && m_pixelsPerPoint == pixelsPerPoint && decodedForThisBox)
        return true;
    std::optional<JpegPicture> picture = JpegPicture::load(path);
    if (!picture)
        return false;
    take(std::move(*picture), pixelsPerPoint);
    m_source = std::move(stamp);
    return true;
}

void PictureBox::setPicture(JpegPicture picture, qreal pixelsPerPoint)
{
    forget();
    take(std::move(picture), pixelsPerPoint);
    describe();
    update();
    emit pictureChanged();
}

void PictureBox::take(JpegPicture picture, qreal pixelsPerPoint)
{
    m_size = (QSizeF(picture.width(), picture.height()) / pixelsPerPoint).toSize();
    m_picture = std::move(picture);
    m_pixelsPerPoint = pixelsPerPoint;
    m_image = QImage();
    m_source.reset();
    m_damaged = false;
}

void PictureBox::clear()
{
    const bool hadOne = m_picture.has_value() || !m_requested.isEmpty();
    forget();
    describe();
    update();
    if (hadOne)
        emit pictureChanged();
}

void PictureBox::forget()
{
    m_picture.reset();
    m_image = QImage();
    m_source.reset();
    m_requested.clear();
    m_damaged = false;
}

void PictureBox::setEmptyText(const QString& text)
{
    if (text == m_emptyText)
        return;
    m_emptyText = text;
    update();
}

void PictureBox::setDescriptions(const QString& shown, const QString& none)
{
    m_shownDescription = shown;
    m_noneDescription = none;
    describe();
}

void PictureBox::describe()
{
    const QString& description = hasPicture() && !m_damaged ? m_shownDescription : m_noneDescription;
    if (accessibleDescription() != description)
        setAccessibleDescription(description);
}

bool PictureBox::hasPicture() const
{
    return m_picture.has_value() || !m_image.isNull();
}

QSize PictureBox::pictureSize() const
{
    return hasPicture() ? m_size : QSize();
}

QSize PictureBox::deviceSize() const
{
    const qreal ratio = devicePixelRatioF();
    return {static_cast<int>(std::ceil(width() * ratio)), static_cast<int>(std::ceil(height() * ratio))};
}

void PictureBox::decode()
{
    const QSize target = deviceSize();
    const int eighths = m_picture->scaleToCover(target);
    ImageRows rows(m_image);
    const bool decoded = m_picture->decode(rows, eighths);
    // The compressed bytes are no longer needed either way.
    m_picture.reset();
    if (!decoded) {
        m_image = QImage();
        // A damaged twin gives way to the plain picture, which is then decoded in its place; the twin is
        // not tried again while it stays as it is.
        if (m_pixelsPerPoint > 1 && m_source && !m_requested.isEmpty()) {
            m_damagedTwin = m_source;
            if (loadFile(m_requested, 1)) {
                decode();
                return;
            }
        }
        m_damaged = true;
        describe();
        return;
    }
    m_image.setDevicePixelRatio(m_pixelsPerPoint * eighths / 8);
    m_decodedFor = target;
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    // The box may have moved to a screen of another density since the file was chosen (a window dragged
    // across, a dialog made before it was placed): the choice is made again for the screen drawn on.
    const bool dense = devicePixelRatioF() > 1;
    if (!m_requested.isEmpty() && dense != m_chosenDense)
        choose(m_requested, dense);
    if (m_picture)
        decode();
    if (m_image.isNull()) {
        if (!m_emptyText.isEmpty() && !m_damaged) {
            QPainter painter(this);
            // The desktop's hint colour, or the nearest to it that reads on the background behind the box.
            const QColor ground = palette().color(QPalette::Window);
            painter.setPen(readableOn(ground, palette().color(QPalette::PlaceholderText)));
            painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, m_emptyText);
        }
        return;
    }
    QPainter painter(this);
    painter.setClipRect(event->rect());
    // A twin on a screen between the ratios, or an oversize picture decoded small, is scaled as drawn.
    if (!qFuzzyCompare(m_image.devicePixelRatio(), painter.device()->devicePixelRatioF()))
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The target spelt out: drawn at a point, an image finer than the device (one decoded small) would
    // come out at its pixel size.
    painter.drawImage(QRectF(QPointF(0, 0), m_image.deviceIndependentSize()), m_image,
                      QRectF(m_image.rect()));
}

} // namespace orvella
