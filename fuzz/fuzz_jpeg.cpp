// The JPEG picture loader and decoder on any bytes.

#include "FuzzSupport.h"
#include "core/JpegPicture.h"

#include <cstddef>
#include <cstdint>

using namespace orvella;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto picture =
        JpegPicture::fromBytes(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    if (!picture)
        return 0;
    fuzz::check(picture->width() > 0 && picture->height() > 0 && picture->width() <= JpegPicture::kMaxSide &&
                    picture->height() <= JpegPicture::kMaxSide &&
                    std::int64_t{picture->width()} * picture->height() <= JpegPicture::kMaxPixels,
                "a picture beyond the limits was accepted");
    QString why;
    const auto pixels = picture->decode(&why);
    if (pixels) {
        fuzz::check(pixels->width == picture->width() && pixels->height == picture->height() &&
                        pixels->data.size() == std::size_t(pixels->width) * std::size_t(pixels->height) * 3,
                    "decoded pixels do not match the header");
    } else {
        fuzz::check(!why.isEmpty(), "a failed decode gave no reason");
    }
    return 0;
}
