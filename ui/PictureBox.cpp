#include "ui/PictureBox.h"

#include <QPaintEvent>
#include <QPainter>

#include <cstdint>

namespace orvella {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

void PictureBox::setPicture(JpegPicture picture)
{
    m_picture = std::move(picture);
    m_image = QImage();
    m_damaged = false;
    update();
}

void PictureBox::clear()
{
    m_picture.reset();
    m_image = QImage();
    m_damaged = false;
    update();
}

void PictureBox::setEmptyText(const QString& text)
{
    if (text == m_emptyText)
        return;
    m_emptyText = text;
    setAccessibleDescription(text);
    update();
}

bool PictureBox::hasPicture() const
{
    return m_picture.has_value() || !m_image.isNull();
}

QSize PictureBox::pictureSize() const
{
    if (!m_image.isNull())
        return m_image.size();
    if (m_picture)
        return {m_picture->width(), m_picture->height()};
    return {};
}

void PictureBox::decode()
{
    const std::optional<RgbPixels> pixels = m_picture->decode();
    // The compressed bytes are no longer needed either way.
    m_picture.reset();
    if (!pixels || pixels->width <= 0 || pixels->height <= 0) {
        m_damaged = true;
        return;
    }
    const auto rowBytes = static_cast<std::size_t>(pixels->width) * 3;
    if (pixels->data.size() < rowBytes * static_cast<std::size_t>(pixels->height)) {
        m_damaged = true;
        return;
    }
    // Kept as 32-bit pixels, the backing store's own format, so that every later paint is a plain copy
    // rather than a conversion of the whole picture.
    const QImage packed(pixels->data.data(), pixels->width, pixels->height, static_cast<qsizetype>(rowBytes),
                        QImage::Format_RGB888);
    QImage image = packed.convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) {
        m_damaged = true;
        return;
    }
    m_image = std::move(image);
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    if (m_picture)
        decode();
    if (m_image.isNull()) {
        if (!m_emptyText.isEmpty() && !m_damaged) {
            QPainter painter(this);
            painter.setPen(palette().color(QPalette::PlaceholderText));
            painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, m_emptyText);
        }
        return;
    }
    QPainter painter(this);
    painter.setClipRect(event->rect());
    painter.drawImage(QPoint(0, 0), m_image);
}

} // namespace orvella
