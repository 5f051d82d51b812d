#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

namespace orvella {

// A solid ring drawn over a control's surroundings to show where the keyboard focus is, for controls
// whose own focus mark is faint or missing. It takes no input and no focus. Its colour stands out by at
// least 3:1 from the background around it and from the colour of what it surrounds; where no colour can
// do both, a thin inner band in a second colour stands out from what it surrounds.
class FocusRing final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FocusRing)

public:
    static constexpr int kWidth = 2;

    // A ring just outside `target`, shown while the target has the focus. It lives beside the target,
    // in the target's parent, and goes with the target.
    static FocusRing* around(QWidget* target);

    // A ring that its owner places and shows, over `parent`.
    explicit FocusRing(QWidget* parent);
    ~FocusRing() override = default;

    // Rings `rect` (in the parent's coordinates) from inside: the ring lies just within its edge.
    void outline(const QRect& rect);
    // The colour of what the ring surrounds; when none is set, the target's background, or the parent's
    // for a ring without a target.
    void setInside(const QColor& colour);
    // The colour the ring is drawn over, where it is not the parent's background colour (a style may
    // paint a panel in a shade of its own); the parent's background when none is set.
    void setOutside(const QColor& colour);
    // The colour the ring is drawn in, from the palettes as they are now.
    QColor colour() const;
    // The colour of the band just inside a ring around a target, where the ring's own colour does not
    // stand out from the target; the ring's colour where it does.
    QColor innerColour() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void follow();
    QColor outsideColour() const;
    QColor insideColour() const;

    QPointer<QWidget> m_target;
    QColor m_inside;
    QColor m_outside;
};

} // namespace orvella
