#include "ui/FocusRing.h"

#include "ui/Legibility.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QPaintEvent>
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

void FocusRing::setOutside(const QColor& colour)
{
    m_outside = colour;
    update();
}

QColor FocusRing::outsideColour() const
{
    if (m_outside.isValid())
        return m_outside;
    const QPalette& around = parentWidget() ? parentWidget()->palette() : palette();
    return around.color(QPalette::Window);
}

QColor FocusRing::insideColour() const
{
    if (m_inside.isValid())
        return m_inside;
    if (!m_target)
        return outsideColour();
    // A scrolling control shows its contents on its viewport's background.
    const auto* area = qobject_cast<const QAbstractScrollArea*>(m_target.data());
    const QWidget* face = area ? area->viewport() : m_target.data();
    return face->palette().color(face->backgroundRole());
}

QColor FocusRing::colour() const
{
    const QPalette& around = parentWidget() ? parentWidget()->palette() : palette();
    return focusMarkColour(around.color(QPalette::Highlight), outsideColour(), insideColour());
}

QColor FocusRing::innerColour() const
{
    const QColor outer = colour();
    const QColor inside = insideColour();
    if (contrastRatio(outer, inside) >= kFocusMarkContrast)
        return outer;
    return readableOn(inside, outer, kFocusMarkContrast);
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
    // Filled bands rather than a stroked rectangle: a band two pixels wide covers whole device pixels at
    // any scale, where a stroked line at the edge can fall outside the clip at 150 %.
    const auto frame = [&painter](const QRect& rect, int width, const QColor& ink) {
        painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), width), ink);
        painter.fillRect(QRect(rect.left(), rect.bottom() - width + 1, rect.width(), width), ink);
        painter.fillRect(QRect(rect.left(), rect.top(), width, rect.height()), ink);
        painter.fillRect(QRect(rect.right() - width + 1, rect.top(), width, rect.height()), ink);
    };
    const QColor outer = colour();
    frame(rect(), kWidth, outer);
    // Where no one colour stands out from both what lies around the ring and what it surrounds (a light
    // pane on a dark page), a second band inside stands out from what it surrounds. It lies on the
    // target's own edge, over its frame line, clear of its text.
    const QColor inner = innerColour();
    if (m_target && inner != outer)
        frame(rect().adjusted(kWidth, kWidth, -kWidth, -kWidth), 1, inner);
}

} // namespace orvella
