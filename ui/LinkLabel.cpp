#include "ui/LinkLabel.h"

#include <QMouseEvent>

namespace orvella {

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(parent)
{
    // An address must never be taken for markup.
    setTextFormat(Qt::PlainText);
    setText(text);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);

    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);

    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    setPalette(palette);
}

void LinkLabel::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // Only a press that started here and ends here counts, so dragging off the label cancels.
    const bool click =
        m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        emit clicked();
}

} // namespace orvella
