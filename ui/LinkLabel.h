#pragma once

#include "ui/FocusRing.h"

#include <QLabel>
#include <QPointer>

class QKeyEvent;
class QMouseEvent;

namespace orvella {

// A one-line label drawn as a link (blue, underlined) that reports a left click, or Enter or Space while
// it has the keyboard focus. Tab reaches it; with the focus it shows a ring around itself. Screen
// readers see a link they can press. The pointer stays an ordinary arrow.
class LinkLabel final : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LinkLabel)

public:
    explicit LinkLabel(const QString& text, QWidget* parent = nullptr);
    ~LinkLabel() override;

    // Follows the link, as a click does.
    void activate();

    const FocusRing* focusRing() const { return m_ring.data(); }

signals:
    // A left button pressed and released over the label, Enter or Space, or a screen reader's press.
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_pressed = false;
    // A sibling, so that it can lie just outside the label.
    QPointer<FocusRing> m_ring;
};

} // namespace orvella
