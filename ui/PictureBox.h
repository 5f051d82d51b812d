#pragma once

#include "core/JpegPicture.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <optional>

namespace orvella {

// Shows a picture at its own size from the top-left corner, never scaled. The pixels are decoded when
// the picture is first drawn; a picture whose data turn out damaged then leaves the area empty,
// without a word to the user.
class PictureBox final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PictureBox)

public:
    explicit PictureBox(QWidget* parent = nullptr);

    void setPicture(JpegPicture picture);
    void clear();

    // A short text drawn in the middle of the area while it shows no picture, saying why; empty for
    // none. It is not drawn for a picture found damaged.
    void setEmptyText(const QString& text);
    const QString& emptyText() const { return m_emptyText; }

    // A picture is set and not (yet) found damaged.
    bool hasPicture() const;
    bool isDecoded() const { return !m_image.isNull(); }
    bool isDamaged() const { return m_damaged; }
    QSize pictureSize() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void decode();

    std::optional<JpegPicture> m_picture;
    QImage m_image;
    bool m_damaged = false;
    QString m_emptyText;
};

} // namespace orvella
