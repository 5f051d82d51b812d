#pragma once

#include <QIconEngine>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace qtfloor {

// The start-up floor's window icon: one file per size, each read the first time the platform asks for a
// pixmap of it. (QIcon::addFile reads and converts every file before the first frame, where an offscreen
// window never asks for any.) The smallest file at least as large as asked, else the largest.
class FloorIcon final : public QIconEngine
{
public:
    struct File
    {
        QSize size;
        QString path;
    };

    explicit FloorIcon(QList<File> files);

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;

private:
    QList<File> m_files;
    QList<QPixmap> m_read;
};

} // namespace qtfloor
