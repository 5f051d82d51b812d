#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace orvella {

// Decoded pixels: 8-bit RGB, three bytes a pixel, rows packed without padding.
struct RgbPixels
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> data;
};

// A JPEG picture (baseline or progressive) whose header is parsed at load and whose pixels are decoded
// on demand.
class JpegPicture
{
public:
    // Pictures larger than this on either side, or in total, are refused before any pixel memory exists.
    static constexpr int kMaxSide = 16384;
    static constexpr std::int64_t kMaxPixels = std::int64_t{64} * 1024 * 1024;
    // Files larger than this are not read.
    static constexpr qint64 kMaxFileBytes = qint64{64} * 1024 * 1024;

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
    // or its header cannot be parsed or is refused.
    static std::optional<JpegPicture> load(const QString& path, QString* why = nullptr);
    static std::optional<JpegPicture> fromBytes(QByteArray bytes, QString* why = nullptr);

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool isProgressive() const { return m_progressive; }
    ColorSpace colorSpace() const { return m_colorSpace; }

    // The pixels, or nullopt (with a reason) when the image data are damaged. Never ends the process.
    std::optional<RgbPixels> decode(QString* why = nullptr) const;

private:
    JpegPicture() = default;

    QByteArray m_bytes;
    int m_width = 0;
    int m_height = 0;
    bool m_progressive = false;
    ColorSpace m_colorSpace = ColorSpace::Unknown;
};

} // namespace orvella
