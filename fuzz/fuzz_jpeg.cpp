// The JPEG picture loader and decoder on any bytes, decoding at the scale the picture box would ask for.

#include "FuzzSupport.h"
#include "core/JpegPicture.h"
#include "core/PixelSink.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace orvella;

namespace {

// Rows kept in a buffer, with checks that the decoder asks for room once and for rows inside it.
class CheckedRows final : public PixelSink
{
public:
    bool begin(int w, int h) override
    {
        fuzz::check(begins == 0, "the decoder asked for room twice");
        fuzz::check(w > 0 && h > 0, "the decoder asked for room for nothing");
        ++begins;
        width = w;
        height = h;
        pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
        return true;
    }
    std::uint32_t* row(int y) override
    {
        fuzz::check(y == rowsGiven, "the decoder asked for the rows out of order");
        fuzz::check(y >= 0 && y < height, "the decoder asked for a row outside the picture");
        ++rowsGiven;
        return pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    }

    int begins = 0;
    int width = 0;
    int height = 0;
    int rowsGiven = 0;
    std::vector<std::uint32_t> pixels;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto picture =
        JpegPicture::fromBytes(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    if (!picture)
        return 0;
    fuzz::check(picture->width() > 0 && picture->height() > 0 && picture->width() <= JpegPicture::kMaxSide &&
                    picture->height() <= JpegPicture::kMaxSide,
                "a picture beyond the limits was accepted");
    const int eighths = picture->scaleToCover(QSize(374, 348));
    QString why;
    CheckedRows rows;
    if (picture->decode(rows, eighths, &why)) {
        fuzz::check(rows.begins == 1 && QSize(rows.width, rows.height) == picture->scaledSize(eighths),
                    "decoded pixels do not match the header");
        fuzz::check(rows.rowsGiven == rows.height, "a row was left out");
        for (const std::uint32_t pixel : rows.pixels)
            fuzz::check(pixel >> 24 == 0xFF, "a pixel was left unwritten");
    } else {
        fuzz::check(!why.isEmpty(), "a failed decode gave no reason");
    }
    return 0;
}
