#pragma once

#include <QLabel>

class QMouseEvent;

namespace orvella {

// A one-line label drawn as a link (blue, underlined) that reports a left click. The pointer stays an
// ordinary arrow and the label takes no keyboard focus, like the desktop labels it stands in for.
class LinkLabel final : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LinkLabel)

public:
    explicit LinkLabel(const QString& text, QWidget* parent = nullptr);

signals:
    // A left button pressed and released over the label.
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_pressed = false;
};

} // namespace orvella
