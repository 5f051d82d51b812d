#pragma once

#include "core/JpegPicture.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QWidget>

#include <optional>

namespace orvella {

// Shows a picture at its own size from the top-left corner, never stretched. The pixels are decoded when
// the picture is first drawn, straight into the image that is drawn; a picture whose data turn out
// damaged then leaves the area empty, without a word to the user (a damaged sharper twin gives way to
// the plain picture). A picture much larger than the box
// is decoded at a reduced scale (just enough to cover the box's device pixels) and drawn at its own size
// all the same, less detailed.
class PictureBox final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PictureBox)

public:
    explicit PictureBox(QWidget* parent = nullptr);
    ~PictureBox() override = default;

    // Shows the JPEG file at `path`. Where the box is drawn at a device pixel ratio above 1 and a sharper
    // twin of the file lies beside it ("week10@2x.jpg" for "week10.jpg"), the twin is shown instead, at
    // the same size, unless it does not load; the choice follows the box to a screen of another density.
    // False, with the area cleared, when the file does not load. The file already shown, unchanged since
    // (same size and times), keeps its decoded pixels.
    bool showFile(const QString& path);
    // Shows a loaded picture; `pixelsPerPoint` is 2 for a twin drawn at half its pixel size.
    void setPicture(JpegPicture picture, qreal pixelsPerPoint = 1);
    void clear();

    // A short text drawn in the middle of the area while it shows no picture, saying why; empty for
    // none. It is not drawn for a picture found damaged.
    void setEmptyText(const QString& text);
    const QString& emptyText() const { return m_emptyText; }

    // What a screen reader is told the box shows (its accessible description): `shown` while a picture
    // is shown, `none` while none is, including a picture that did not load or turned out damaged.
    void setDescriptions(const QString& shown, const QString& none);

    // A picture is set and not (yet) found damaged.
    bool hasPicture() const;
    bool isDecoded() const { return !m_image.isNull(); }
    bool isDamaged() const { return m_damaged; }
    // The size the picture is drawn at, in the box's own (device-independent) pixels.
    QSize pictureSize() const;
    // The file shown by showFile (the twin where it chose it), as an absolute path, or an empty text.
    QString shownFile() const { return m_source ? m_source->path : QString(); }
    // The size of the decoded image in pixels: smaller than the picture's own where it was decoded at a
    // reduced scale. Empty until the picture is first drawn.
    QSize decodedSize() const { return m_image.size(); }

signals:
    // What the box shows has changed: another picture, or none where there was one.
    void pictureChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // What tells a file apart from what it was when it was loaded.
    struct FileStamp
    {
        QString path;
        qint64 size = -1;
        QDateTime modified;
        QDateTime changed;
        bool operator==(const FileStamp&) const = default;
    };
    static FileStamp stampOf(const QString& path);

    bool choose(const QString& path, bool dense);
    bool loadFile(const QString& path, qreal pixelsPerPoint);
    void take(JpegPicture picture, qreal pixelsPerPoint);
    void forget();
    QSize deviceSize() const;
    void decode();
    void describe();

    std::optional<JpegPicture> m_picture;
    qreal m_pixelsPerPoint = 1;
    QSize m_size; // as drawn
    QImage m_image;
    QSize m_decodedFor; // the box's device size the image was decoded for
    std::optional<FileStamp> m_source;
    std::optional<FileStamp> m_damagedTwin; // the last twin found damaged, as it was then
    QString m_requested;                    // the path given to showFile
    bool m_chosenDense = false;
    bool m_damaged = false;
    QString m_emptyText;
    QString m_shownDescription;
    QString m_noneDescription;
};

} // namespace orvella
