#include "ui/OnDemandIconEngine.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace orvella {

namespace {

qint64 area(const QSize& size)
{
    return qint64{size.width()} * size.height();
}

} // namespace

OnDemandIconEngine::OnDemandIconEngine(QList<File> files) : m_files(std::move(files)), m_read(m_files.size())
{}

qsizetype OnDemandIconEngine::bestFile(const QSize& size) const
{
    // Of two sizes both large enough, the smaller; otherwise the larger.
    const qint64 wanted = area(size);
    qsizetype best = m_files.isEmpty() ? -1 : 0;
    for (qsizetype i = 1; i < m_files.size(); ++i) {
        const qint64 candidate = area(m_files[i].size);
        const qint64 current = area(m_files[best].size);
        if (std::min(candidate, current) >= wanted ? candidate < current : candidate > current)
            best = i;
    }
    return best;
}

QSize OnDemandIconEngine::actualSize(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/)
{
    const qsizetype best = bestFile(size);
    if (best < 0)
        return {};
    QSize actual = m_files[best].size;
    if (actual.width() > size.width() || actual.height() > size.height())
        actual.scale(size, Qt::KeepAspectRatio);
    return actual;
}

QPixmap OnDemandIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    const qsizetype best = bestFile(size);
    if (best < 0)
        return {};
    if (m_read[best].isNull())
        m_read[best] = QPixmap(m_files[best].path);
    QPixmap picture = m_read[best];
    if (picture.isNull())
        return {};
    const QSize actual = actualSize(size, mode, state);
    if (picture.size() != actual)
        picture = picture.scaled(actual, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (mode == QIcon::Normal)
        return picture;
    // The disabled, active and selected looks come from the style, through QIcon's own engine.
    return QIcon(picture).pixmap(picture.size(), 1.0, mode, QIcon::Off);
}

void OnDemandIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    // QIcon::paint has already fitted the rectangle to the actual size.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : qApp->devicePixelRatio();
    painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
}

QList<QSize> OnDemandIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    QList<QSize> sizes;
    if (mode != QIcon::Normal || state != QIcon::Off)
        return sizes;
    for (const File& file : std::as_const(m_files))
        sizes << file.size;
    return sizes;
}

QIconEngine* OnDemandIconEngine::clone() const
{
    return new OnDemandIconEngine(*this);
}

QString OnDemandIconEngine::key() const
{
    return QStringLiteral("OnDemandIconEngine");
}

bool OnDemandIconEngine::isNull()
{
    return m_files.isEmpty();
}

} // namespace orvella
