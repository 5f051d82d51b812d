#include "FloorIcon.h"

#include <QPainter>

#include <utility>

namespace qtfloor {

FloorIcon::FloorIcon(QList<File> files) : m_files(std::move(files)), m_read(m_files.size()) {}

QPixmap FloorIcon::pixmap(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/)
{
    if (m_files.isEmpty())
        return {};
    qsizetype chosen = m_files.size() - 1;
    for (qsizetype i = 0; i < m_files.size(); ++i) {
        if (m_files[i].size.width() >= size.width() && m_files[i].size.height() >= size.height() &&
            m_files[i].size.width() < m_files[chosen].size.width())
            chosen = i;
    }
    if (m_read[chosen].isNull())
        m_read[chosen] = QPixmap(m_files[chosen].path);
    const QPixmap& read = m_read[chosen];
    return read.size() == size ? read : read.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void FloorIcon::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
}

QList<QSize> FloorIcon::availableSizes(QIcon::Mode /*mode*/, QIcon::State /*state*/)
{
    QList<QSize> sizes;
    for (const File& file : m_files)
        sizes.append(file.size);
    return sizes;
}

QIconEngine* FloorIcon::clone() const
{
    return new FloorIcon(m_files);
}

} // namespace qtfloor
