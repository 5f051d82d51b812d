#include "ui/FocusRing.h"

#include "ui/Legibility.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QPainter>

namespace orvella {

FocusRing* FocusRing::around(QWidget* target)
{
    auto* ring = new FocusRing(target->parentWidget());
    ring->m_target = target;
    target->installEventFilter(ring);
    connect(target, &QObject::destroyed, ring, &QObject::deleteLater);
    ring->follow();
    return ring;
}

FocusRing::FocusRing(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FocusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void FocusRing::outline(const QRect& rect)
{
    setGeometry(rect);
}

void FocusRing::setInside(const QColor& colour)
{
    m_inside = colour;
    update();
}

QColor FocusRing::colour() const
{
    const QPalette& around = parentWidget() ? parentWidget()->palette() : palette();
    const QColor outside = around.color(QPalette::Window);
    QColor inside = outside;
    if (m_inside.isValid()) {
        inside = m_inside;
    } else if (m_target) {
        // A scrolling control shows its contents on its viewport's background.
        const auto* area = qobject_cast<const QAbstractScrollArea*>(m_target.data());
        const QWidget* face = area ? area->viewport() : m_target.data();
        inside = face->palette().color(face->backgroundRole());
    }
    return focusMarkColour(around.color(QPalette::Highlight), outside, inside);
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_target) {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ParentChange:
        case QEvent::PaletteChange:
            follow();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FocusRing::follow()
{
    if (!m_target)
        return;
    if (parentWidget() != m_target->parentWidget())
        setParent(m_target->parentWidget());
    setGeometry(m_target->geometry().adjusted(-kWidth, -kWidth, kWidth, kWidth));
    const bool shown = m_target->hasFocus() && m_target->isVisible() && parentWidget();
    setVisible(shown);
    if (shown)
        raise();
    update();
}

void FocusRing::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QColor ink = colour();
    const QRect whole = rect();
    // Four filled bands rather than a stroked rectangle: a band two pixels wide covers whole device
    // pixels at any scale, where a stroked line at the edge can fall outside the clip at 150 %.
    painter.fillRect(QRect(whole.left(), whole.top(), whole.width(), kWidth), ink);
    painter.fillRect(QRect(whole.left(), whole.bottom() - kWidth + 1, whole.width(), kWidth), ink);
    painter.fillRect(QRect(whole.left(), whole.top(), kWidth, whole.height()), ink);
    painter.fillRect(QRect(whole.right() - kWidth + 1, whole.top(), kWidth, whole.height()), ink);
}

} // namespace orvella
