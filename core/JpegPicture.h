#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include <optional>

namespace orvella {

class PixelSink;

// A JPEG picture (baseline or progressive, Huffman-coded) whose header is parsed at load and whose pixels
// are decoded on demand, at full size or reduced by the decoder's own scaling.
class JpegPicture
{
public:
    // Pictures larger than this on either side are refused before any pixel memory exists: the picture
    // box is 374 by 348 and its sharper twin 748 by 696, so nothing real comes near it. The pictures are
    // decoded on the window's thread, and the work a picture can ask for grows with its area.
    static constexpr int kMaxSide = 1024;
    // Files larger than this are not read: a picture within kMaxSide takes a fraction of it.
    static constexpr qint64 kMaxFileBytes = qint64{16} * 1024 * 1024;

    enum class ColorSpace
    {
        Grayscale,
        YCbCr,
        Rgb,
        Cmyk,
        Ycck,
        Unknown
    };

    // nullopt (with a reason in `why`) when the file is missing, unreadable, too large, not a JPEG,
    // or its header cannot be parsed or is refused: larger than kMaxSide, or arithmetic-coded (which no
    // real picture is, and which lets a few bytes stand for a picture that takes seconds). Warnings while
    // reading the header (stray bytes before a marker, an unknown JFIF version) do not refuse it.
    static std::optional<JpegPicture> load(const QString& path, QString* why = nullptr);
    static std::optional<JpegPicture> fromBytes(QByteArray bytes, QString* why = nullptr);

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool isProgressive() const { return m_progressive; }
    ColorSpace colorSpace() const { return m_colorSpace; }

    // The smallest of the decoder's scales, in eighths (1 to 8), at which the decoded picture still
    // covers `target` pixels on both sides; 8 (full size) when no smaller one does.
    int scaleToCover(QSize target) const;
    // The size of the picture decoded at `eighths`/8 of its own.
    QSize scaledSize(int eighths) const;

    // Decodes into `sink` at `eighths`/8 of the full size (clamped to 1 to 8). False (with a reason)
    // when the image data are damaged (any decoder warning counts), when they would cost far more
    // decoding work or memory than any real picture of that size, or when the sink has no room.
    // Pixel memory is asked of the sink only once the decoder has started. Never ends the process.
    bool decode(PixelSink& sink, int eighths = 8, QString* why = nullptr) const;

private:
    JpegPicture() = default;

    QByteArray m_bytes;
    int m_width = 0;
    int m_height = 0;
    bool m_progressive = false;
    ColorSpace m_colorSpace = ColorSpace::Unknown;
};

} // namespace orvella
