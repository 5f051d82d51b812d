#pragma once

#include <QImage>
#include <QWidget>

namespace qtfloor {

// The refresh floor's picture: an opaque area that draws an image at its top-left corner, as a widget of
// its own, so that a new picture repaints the area alone.
class PictureArea final : public QWidget
{
public:
    explicit PictureArea(QWidget* parent);

    void setImage(QImage image);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
};

} // namespace qtfloor
