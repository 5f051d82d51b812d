#pragma once

#include <QIconEngine>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace orvella {

// An icon made of one picture file per size, each file read the first time a pixmap of its size is asked
// for. QIcon::addFile reads and converts every file at once, which a window icon pays for before the
// first frame even where the platform never draws it (offscreen, or a Wayland session).
//
// The size chosen for a request is the one QIcon's own engine would choose: the smallest file at least as
// large as asked, else the largest, scaled down to fit the request. Other modes than Normal are made from
// the Normal pixmap as QIcon makes them; the state is ignored (there is one picture per size).
class OnDemandIconEngine final : public QIconEngine
{
public:
    struct File
    {
        QSize size;
        QString path;
    };

    explicit OnDemandIconEngine(QList<File> files);

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;
    bool isNull() override;

private:
    qsizetype bestFile(const QSize& size) const;

    QList<File> m_files;
    QList<QPixmap> m_read; // beside m_files; null until read
};

} // namespace orvella
